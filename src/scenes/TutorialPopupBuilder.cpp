/*
 * Builds the tutorial popup: a grid of captioned rule pictures, the "don't show again" toggle and
 * the start button, all on the panel that the kit's popup frame provides. The TutorialPopupUI
 * lives on an object of its own and gets the canvas, background, toggle and button handed to it.
 * The canvas is switched off at the end, so the popup stays hidden until it is shown.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/OverlayKit.h"
#include "scenes/PopupBuilders.h"
#include "scenes/ScreenKit.h"
#include "screens/TutorialPopupUI.h"

using Kit = ScreenKit;

namespace {
// One rule of the tutorial: the picture's name, which also names its scene object, and the text
// key of the caption below it.
struct Card {
    const char* picture;
    const char* key;
};
// The rules in the order a new player needs them, two to a row.
constexpr Card Cards[] = {
    {"tutorial_turn", "tutorial_card_turn"},   {"tutorial_coins", "tutorial_card_coins"},
    {"tutorial_bombs", "tutorial_card_bombs"}, {"tutorial_skills", "tutorial_card_skills"},
    {"tutorial_fish", "tutorial_card_fish"},   {"tutorial_tiles", "tutorial_card_tiles"}};
}  // namespace

TutorialPopupUI* BuildTutorialPopup(engine::Scene& scene) {
    engine::Scene::BuildScope build(scene);
    Kit::PopupParts parts = Kit::Popup(scene, "TutorialPopup", {1000, 1740}, "tutorial_title");
    engine::Transform* panel = parts.panel;
    // The count must match the entries in Cards, and a further row would run into the toggle below
    // the grid.
    for (int i = 0; i < 6; ++i) {
        float x = i % 2 == 0 ? -230 : 230;
        // The integer division gives the row: cards 0 and 1 start at -262, 2 and 3 at -631, 4 and
        // 5 at -1000.
        float top = -262 - 369.0f * static_cast<float>(i / 2);
        Kit::Picture(scene, Cards[i].picture, panel, Cards[i].picture, {0.5f, 1}, {x, top}, {380, 285});
        // The caption starts 3 units below the 285-high picture and ends at 288 + 80 = 368, just
        // inside the row step of 369. The last row thus ends at -1368, above the toggle at -1382.
        engine::ui::Text* caption = Kit::Localized(scene, "Caption", panel, Cards[i].key, {0.5f, 1},
                                                   {x, top - 288}, {440, 80}, 32, OverlayKit::Ink);
        caption->SetWrap(true);
    }

    // "Don't show again": the box, the tick over it, and the words, all of it clickable.
    engine::ui::Image* row =
        Kit::Picture(scene, "DontShowAgain", panel, "ui_toggle_box", {0.5f, 1}, {-300, -1382}, {84, 84});
    row->raycastTarget = true;
    auto* toggle = row->gameObject()->AddComponent<engine::ui::Toggle>();
    engine::ui::Image* tick =
        Kit::Picture(scene, "Tick", row->transform(), "ui_toggle_tick", {0.5f, 0.5f}, {0, 0}, {84, 84});
    toggle->SetCheckmark(tick);
    engine::ui::Text* words =
        Kit::Localized(scene, "Label", row->transform(), "tutorial_dont_show", {0, 0.5f}, {104, 0}, {560, 80},
                       42, OverlayKit::Ink, engine::TextAlign::MiddleLeft);
    // The words reach far beyond the box they are attached to, so they must take taps themselves.
    words->raycastTarget = true;

    auto* popup = scene.CreateObject("TutorialPopupUI")->AddComponent<TutorialPopupUI>();
    popup->gameStartButtonEvt.Reserve(1);  // the round subscribes each time the popup opens before it
    popup->Wire(parts.canvas, parts.background);
    popup->dontShowNeverTutorialToggle = toggle;
    popup->gameStartButton = Kit::PillButton(scene, "GameStartButton", panel, {0.5f, 0}, {0, 54}, {600, 170},
                                             "ui_icon_play", "tutorial_start", 68);
    // Only the canvas goes off; the object with the popup component stays active.
    parts.canvas->gameObject()->SetActive(false);
    return popup;
}
