/*
 * Builds the options popup: a titled panel with two switch rows and a close button, driven by a
 * component on a separate object. The component is created before the rows, because SwitchRow
 * writes its buttons straight into the component's fields. The canvas is switched off once its
 * content is in place.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/OverlayKit.h"
#include "scenes/PopupBuilders.h"
#include "scenes/ScreenKit.h"
#include "screens/OptionPopupUI.h"

using Kit = ScreenKit;

namespace {
// A row with its icon and name, and the on/off pair of switch buttons at the right, in the same place.
void SwitchRow(engine::Scene& scene, engine::Transform* panel, const char* name, float top, const char* icon,
               const char* key, engine::ui::Button** on, engine::ui::Button** off) {
    // The label ends at 124 + 340 = 464 and the switches start at 740 - 260 = 480, which leaves 16
    // units between them; a wider label box would run under the switches.
    engine::ui::RectTransform* row = OverlayKit::Element(scene, name, panel, {0.5f, 1}, {0, top}, {740, 140});
    Kit::Picture(scene, "Icon", row, icon, {0, 0.5f}, {0, 0}, {100, 100});
    Kit::Localized(scene, "Label", row, key, {0, 0.5f}, {124, 0}, {340, 90}, 52, OverlayKit::Ink,
                   engine::TextAlign::MiddleLeft);
    *on = Kit::Button(scene, std::string(name) + "On", row, "ui_switch_on", {1, 0.5f}, {0, 0}, {260, 130});
    *off = Kit::Button(scene, std::string(name) + "Off", row, "ui_switch_off", {1, 0.5f}, {0, 0}, {260, 130});
}
}  // namespace

OptionPopupUI* BuildOptionPopup(engine::Scene& scene) {
    engine::Scene::BuildScope build(scene);
    Kit::PopupParts parts = Kit::Popup(scene, "OptionPopup", {860, 940}, "options_title");
    auto* popup = scene.CreateObject("OptionPopupUI")->AddComponent<OptionPopupUI>();
    popup->Wire(parts.canvas, parts.background);
    // Rows are placed by their top offset: 170 apart with a height of 140, they leave a gap of 30.
    SwitchRow(scene, parts.panel, "Sound", -280, "ui_icon_sound_on", "options_sound", &popup->soundOnButton,
              &popup->soundOffButton);
    SwitchRow(scene, parts.panel, "Tutorial", -450, "ui_icon_tutorial", "options_tutorial",
              &popup->tutorialOnButton, &popup->tutorialOffButton);
    popup->exitButton = Kit::PillButton(scene, "ExitButton", parts.panel, {0.5f, 0}, {0, 100}, {520, 160},
                                        "ui_icon_close", "options_close", 60);
    // Hides the popup's canvas while the component, on its own object, stays active.
    parts.canvas->gameObject()->SetActive(false);
    return popup;
}
