/*
 * Builds the quit popup: a canvas with two stacked buttons, and a separate object whose component
 * is wired to the canvas and holds both buttons.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "scenes/PopupBuilders.h"
#include "scenes/ScreenKit.h"
#include "screens/QuitPopupUI.h"

using Kit = ScreenKit;

QuitPopupUI* BuildQuitPopup(engine::Scene& scene) {
    engine::Scene::BuildScope build(scene);
    Kit::PopupParts parts = Kit::Popup(scene, "QuitPopup", {860, 760}, "quit_title");
    auto* popup = scene.CreateObject("QuitPopupUI")->AddComponent<QuitPopupUI>();
    popup->Wire(parts.canvas, parts.background);
    // Staying is the big, easy button; quitting the one below it.
    popup->stayButton = Kit::PillButton(scene, "StayButton", parts.panel, {0.5f, 0}, {0, 270}, {600, 170},
                                        "ui_icon_play", "quit_stay", 60);
    // Both offsets count up from the panel's bottom: this button spans 90 to 240 and the stay
    // button starts at 270, a gap of 30. A taller button here needs the other moved up.
    popup->quitButton = Kit::PillButton(scene, "QuitButton", parts.panel, {0.5f, 0}, {0, 90}, {520, 150},
                                        "ui_icon_exit", "quit_quit", 52);
    parts.canvas->gameObject()->SetActive(false);
    return popup;
}
