/*
 * Lays out the title screen on its own canvas and stores in TitleUI the texts, buttons and
 * countdown plate that it works with later. Everything visible hangs from the safe panel, at
 * offsets from its top, bottom or corners, so the layout follows the panel's edges. The result is
 * not complete on its own: BuildScreens still sets the links to the HUD and the popup manager.
 */
#include "scenes/TitleUIBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/OverlayKit.h"
#include "scenes/ScreenKit.h"
#include "screens/ClickProcessor.h"
#include "screens/TitleUI.h"

using engine::Vector2;
using Kit = ScreenKit;

namespace {
// The four small buttons along the bottom, each with its label under it.
engine::ui::Button* BottomButton(engine::Scene& scene, engine::Transform* parent, const char* name, float x,
                                 const char* icon, const char* key) {
    // Button and label are both children of the parent, with the label 250 - 178 = 72 units lower.
    // Hiding or moving the button alone would therefore leave its label behind.
    engine::ui::Button* button = Kit::IconButton(scene, name, parent, {0.5f, 0}, {x, 250}, 150, icon);
    engine::ui::Text* label = Kit::Localized(scene, std::string(name) + "Label", parent, key, {0.5f, 0},
                                             {x, 178}, {260, 64}, 38, OverlayKit::Snow);
    OverlayKit::AddOutline(label, OverlayKit::Ink, 5);
    return button;
}
}  // namespace

TitleUI* BuildTitleUI(engine::Scene& scene) {
    engine::Scene::BuildScope build(scene);
    engine::ui::Canvas* canvas =
        OverlayKit::Canvas(scene, "TitleCanvas", nullptr, TitleUIBuilder::SortingOrder);
    // The gesture tool sits ready on the main canvas; nothing in the game listens to it yet.
    canvas->gameObject()->AddComponent<ClickProcessor>();
    engine::ui::RectTransform* safe = Kit::SafePanel(scene, canvas->transform());
    engine::Transform* root = safe;

    // The component sits apart from the canvas, so switching the canvas off does not switch off
    // the component.
    auto* title = scene.CreateObject("TitleUI")->AddComponent<TitleUI>();
    title->titleCanvas = canvas;

    // The balance, top right.
    engine::ui::Image* pill = Kit::Picture(scene, "Balance", root, "ui_counter_pill", {1, 1}, {-36, -36},
                                           {300, 100}, &Kit::PillSlice);
    // The coin takes 18 to 82 of the pill's width and the number 96 to 280, which leaves 20 of the
    // 300 free at the right. A wider pill needs a wider text box, since the number is aligned to
    // the box's right edge.
    Kit::Picture(scene, "Coin", pill->transform(), "ui_rainbow_coin_icon", {0, 0.5f}, {18, 3}, {64, 64});
    title->itemCountText = OverlayKit::Label(scene, "ItemCount", pill->transform(), {0, 0.5f}, {96, 3},
                                             {184, 80}, 50, OverlayKit::Snow, engine::TextAlign::MiddleRight);

    // The best score, top left.
    engine::ui::Image* best = Kit::Picture(scene, "BestScore", root, "ui_counter_pill", {0, 1}, {36, -36},
                                           {340, 100}, &Kit::PillSlice);
    Kit::Picture(scene, "Trophy", best->transform(), "ui_icon_leaderboard", {0, 0.5f}, {18, 3}, {64, 64});
    // The same arrangement in a pill of 340: the text box ends at 96 + 224 = 320, again 20 short
    // of the edge.
    title->bestScoreText = OverlayKit::Label(scene, "BestScoreText", best->transform(), {0, 0.5f}, {96, 3},
                                             {224, 80}, 50, OverlayKit::Gold, engine::TextAlign::MiddleRight);

    // The name and the picture.
    Kit::Picture(scene, "Logo", root, "ui_title_logo", {0.5f, 1}, {0, -360}, {900, 500});
    // With its top at 150 and a height of 250 the name reaches down to 400, so it overlaps the
    // first 40 units of the picture, which starts at 360.
    Kit::Picture(scene, "Name", root, "ui_title_wordmark", {0.5f, 1}, {0, -150}, {860, 250});

    title->startButton = Kit::PillButton(scene, "StartButton", root, {0.5f, 1}, {0, -950}, {660, 190},
                                         "ui_icon_play", "title_start", 76);
    Kit::Pulse(title->startButton);

    title->watchADButton = Kit::PillButton(scene, "WatchADButton", root, {0.5f, 1}, {0, -1180}, {600, 150},
                                           "ui_icon_ad", "title_watch_ad", 46);
    // The plate lies over the button while the advertisement waits (scaled evenly from its 440 × 140 so
    // that it covers the button's face; the text goes in its well).
    engine::ui::Image* plate = Kit::Picture(scene, "RemainingADTimePanel", title->watchADButton->transform(),
                                            "ui_countdown_panel", {0.5f, 0.5f}, {0, 6}, {560, 178});
    plate->raycastTarget = true;
    title->remainingADTimePanel = plate->gameObject();
    // The plate's scale is 560 / 440, about 1.27, and 140 times that gives its height of 178. The
    // text's offset and size are in these enlarged units, so they have to change along with the
    // plate.
    title->remainingADTimeText = OverlayKit::Label(scene, "RemainingADTimeText", plate->transform(),
                                                   {0, 0.5f}, {191, 3}, {323, 120}, 76, OverlayKit::Ink);
    // A stand-by text of the usual width, there until a real remaining time is written.
    title->remainingADTimeText->SetText("00:00");
    // Hidden at first, so the button shows its own face until a countdown is to be displayed.
    title->remainingADTimePanel->SetActive(false);
    // The hint belongs to the root and not to the button, so it stays readable below while the
    // plate covers the button.
    engine::ui::Text* hint = Kit::Localized(scene, "WatchADHint", root, "title_watch_ad_reward", {0.5f, 1},
                                            {0, -1345}, {1000, 60}, 34, ScreenKit::Sky);
    hint->SetFont("regular");
    OverlayKit::AddOutline(hint, OverlayKit::Ink, 4);

    // The four positions lie 270 apart and mirror each other around the centre: -405, -135, 135,
    // 405. The labels are 260 wide, so only 10 units separate neighbours; a wider label would run
    // into the next one.
    title->optionButton = BottomButton(scene, root, "OptionButton", -405, "ui_icon_options", "title_options");
    title->otherGamesButton =
        BottomButton(scene, root, "OtherGamesButton", -135, "ui_icon_more_games", "title_other_games");
    title->shareButton = BottomButton(scene, root, "ShareButton", 135, "ui_icon_share", "title_share");
    title->leaderboardButton =
        BottomButton(scene, root, "LeaderboardButton", 405, "ui_icon_leaderboard", "title_leaderboard");
    return title;
}
