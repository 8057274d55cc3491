#include "scenes/InGameUIBuilder.h"

#include "data/LocalizedFormat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/OverlayKit.h"
#include "scenes/ScreenKit.h"
#include "screens/InGameUI.h"
#include "screens/SkillRunLook.h"
#include "screens/SkillTimeRing.h"

using engine::Vector2;
using Kit = ScreenKit;

namespace {
constexpr float TopBarHeight = 220, SkillBarHeight = 320;

constexpr float SkillButtonBottom = 18;
// The centre of a skill button's round face, from the button's bottom edge (ui_skill_button).
constexpr float SkillFaceCentre = 168;

// A round skill button with its icon and, on its plate, a rainbow coin and the price; over the face,
// the ring that shows the skill's time while it runs (not inside the button, so it keeps its colour
// while the button looks disabled).
engine::ui::Button* SkillButton(engine::Scene& scene, engine::Transform* parent, const char* name, float x,
                                const char* icon, engine::ui::Text** cost, const Board* board,
                                SkillType skill, engine::Color ringColor) {
    engine::ui::Button* button =
        Kit::Button(scene, name, parent, "ui_skill_button", {0.5f, 0}, {x, SkillButtonBottom}, {240, 280});
    engine::Transform* t = button->transform();
    Kit::Picture(scene, "Icon", t, icon, {0.5f, 1}, {0, -48}, {128, 128});
    Kit::Picture(scene, "Coin", t, "ui_rainbow_coin_icon", {0, 0}, {34, 22}, {52, 52});
    *cost = OverlayKit::Label(scene, "Cost", t, {0, 0}, {94, 14}, {112, 66}, 46, OverlayKit::Snow,
                              engine::TextAlign::MiddleLeft);

    constexpr float ringSize = 200;
    engine::ui::RectTransform* area =
        OverlayKit::Element(scene, std::string(name) + "Ring", parent, {0.5f, 0},
                            {x, SkillButtonBottom + SkillFaceCentre - ringSize / 2}, {ringSize, ringSize});
    auto* ring = area->gameObject()->AddComponent<SkillTimeRing>();
    ring->raycastTarget = false;  // the button under it keeps its clicks
    ring->board = board;
    ring->skillType = skill;
    ring->SetColor(ringColor);
    ring->grooveSprite = engine::SpriteLibrary::Get("ui_skill_ring_groove", {ringSize, ringSize});
    ring->segmentSprite = engine::SpriteLibrary::Get("ui_skill_ring_segment", SkillTimeRing::SegmentSize);
    // While the skill runs: the button in its own colours and the seconds left at the ring's shoulder.
    auto* look = area->gameObject()->AddComponent<SkillRunLook>();
    look->board = board;
    look->skillType = skill;
    look->button = button;
    look->secondsText =
        OverlayKit::Label(scene, "SecondsLeft", area, {1, 1}, {-4, 6}, {90, 72}, 54, OverlayKit::Snow);
    OverlayKit::AddOutline(look->secondsText, OverlayKit::Ink, 6);
    return button;
}
// Under the top bar (drawn before it): the warm flash over the playfield and the banner that slides out
// from under the bar when the grade rises, and the "Paused" mark of the T key.
void BuildRoundMarks(engine::Scene& scene, InGameUI* hud, engine::Transform* safe) {
    using engine::ui::AnimationClip;
    using P = AnimationClip::Property;
    engine::ui::RectTransform* flash = OverlayKit::Stretched(scene, "GradeFlash", safe);
    OverlayKit::Picture(scene, flash, nullptr, OverlayKit::Gold.WithAlpha(0), false);
    AnimationClip flashClip;
    flashClip.loop = false;
    flashClip.length = 0.4f;
    flashClip.curves.push_back({P::ColorAlpha, {{0, {0.2f, 0, 0}}, {0.4f, {0, 0, 0}}}});
    hud->gradeFlash = Kit::Arrival(flash->gameObject(), std::move(flashClip));

    constexpr float hidden = 140, shown = -TopBarHeight - 24;  // hidden above the view
    engine::ui::Image* banner = Kit::Picture(scene, "GradeBanner", safe, "ui_counter_pill", {0.5f, 1},
                                             {0, hidden}, {560, 120}, &Kit::PillSlice);
    for (std::size_t i = 0; i < hud->gradeTexts.size(); ++i) {
        const int grade = static_cast<int>(i) + 2;
        engine::ui::Text* text =
            OverlayKit::Label(scene, "Grade" + std::to_string(grade), banner->transform(), {0.5f, 0.5f},
                              {0, 2}, {520, 100}, 64, OverlayKit::Gold);
        OverlayKit::AddOutline(text, OverlayKit::Ink, 6);
        auto* words = text->gameObject()->AddComponent<ferrow::LocalizedFormat>();
        words->key = grade == ConstVariables::MaxDifficultyGrade ? "hud_grade_top" : "hud_grade_up";
        words->value = grade;
        text->gameObject()->SetActive(false);
        hud->gradeTexts[i] = text;
    }
    AnimationClip slide;
    slide.loop = false;
    slide.length = 1.9f;
    slide.curves.push_back({P::AnchoredPosition,
                            {{0, {0, hidden, 0}},
                             {0.18f, {0, shown - 14, 0}},
                             {0.28f, {0, shown, 0}},
                             {1.6f, {0, shown, 0}},
                             {1.9f, {0, hidden, 0}}}});
    hud->gradeBanner = Kit::Arrival(banner->gameObject(), std::move(slide));

    hud->pausedMark = Kit::Localized(scene, "PausedMark", safe, "hud_paused", {0.5f, 0.5f}, {0, 180},
                                     {900, 160}, 110, OverlayKit::Snow)
                          ->gameObject();
    OverlayKit::AddOutline(hud->pausedMark->GetComponent<engine::ui::Text>(), OverlayKit::Ink, 9);
    hud->pausedMark->SetActive(false);
}

// A dark pill under the score with an icon and a number.
engine::ui::Text* CounterPill(engine::Scene& scene, engine::Transform* top, const char* name, float x,
                              const char* icon, const char* label) {
    engine::ui::Image* pill =
        Kit::Picture(scene, name, top, "ui_counter_pill", {0.5f, 1}, {x, -114}, {280, 76}, &Kit::PillSlice);
    Kit::Picture(scene, "Icon", pill->transform(), icon, {0, 0.5f}, {14, 2}, {50, 50});
    return OverlayKit::Label(scene, label, pill->transform(), {0, 0.5f}, {72, 2}, {190, 64}, 44,
                             OverlayKit::Snow, engine::TextAlign::MiddleRight);
}
}  // namespace

InGameUI* BuildInGameUI(engine::Scene& scene, const Board* board) {
    engine::Scene::BuildScope build(scene);
    auto* hud = scene.CreateObject("InGameUI")->AddComponent<InGameUI>();

    hud->inGameCanvas = OverlayKit::Canvas(scene, "InGameCanvas", nullptr, InGameUIBuilder::SortingOrder);
    engine::Transform* canvas = hud->inGameCanvas->transform();
    // Under everything: a tap anywhere the other buttons do not take turns the penguin.
    engine::ui::RectTransform* all = OverlayKit::Stretched(scene, "AllScreenButton", canvas);
    OverlayKit::Picture(scene, all, nullptr, engine::Color::clear(), true);
    hud->allScreenButton = all->gameObject()->AddComponent<engine::ui::Button>();
    hud->allScreenButton->clickOnPress = true;  // the penguin turns as the finger goes down
    engine::Transform* safe = Kit::SafePanel(scene, canvas);

    // The playfield: items fall in from under the top bar, the floor row lies on the skill bar.
    hud->boardLT = OverlayKit::Element(scene, "BoardLT", safe, {0, 1}, {0, -120}, {0, 0});
    hud->boardRB = OverlayKit::Element(scene, "BoardRB", safe, {1, 0}, {0, SkillBarHeight}, {0, 0});
    hud->boardTilePositionTransform =
        OverlayKit::Element(scene, "BoardTilePosition", safe, {0.5f, 0}, {0, SkillBarHeight + 40}, {0, 0});

    BuildRoundMarks(scene, hud, safe);
    engine::ui::Image* bar = Kit::Picture(scene, "TopBar", safe, "ui_top_bar", {0.5f, 1}, {0, 0},
                                          {1080, TopBarHeight}, &Kit::TopBarSlice);
    engine::Transform* top = bar->transform();
    hud->pauseButton = Kit::IconButton(scene, "PauseButton", top, {0, 1}, {30, -34}, 136, "ui_icon_pause");
    hud->exitButton = Kit::IconButton(scene, "ExitButton", top, {1, 1}, {-30, -34}, 136, "ui_icon_exit");
    hud->scoreText =
        OverlayKit::Label(scene, "ScoreText", top, {0.5f, 1}, {0, -14}, {620, 110}, 92, OverlayKit::Snow);
    OverlayKit::AddOutline(hud->scoreText, OverlayKit::Ink, 7);
    hud->scoreText->SetText("0");
    // Under the score: the balance at the left, the best score at the right.
    hud->rainbowCoinText =
        CounterPill(scene, top, "Balance", -160, "ui_rainbow_coin_icon", "RainbowCoinText");
    hud->bestScoreText = CounterPill(scene, top, "BestScore", 160, "ui_icon_leaderboard", "BestScoreText");
    hud->bestScoreText->SetColor(OverlayKit::Gold);

    hud->inGameSkillCanvas =
        OverlayKit::Canvas(scene, "InGameSkillCanvas", nullptr, InGameUIBuilder::SortingOrder + 1);
    engine::Transform* skillSafe = Kit::SafePanel(scene, hud->inGameSkillCanvas->transform());
    engine::Transform* skills = Kit::Picture(scene, "SkillBar", skillSafe, "ui_skill_bar", {0.5f, 0}, {0, 0},
                                             {1080, SkillBarHeight}, &Kit::SkillBarSlice)
                                    ->transform();
    // Each ring in its skill's colour: the bolt's gold, the feather's lavender, the shield's ice blue.
    hud->skillSpeedButton = SkillButton(scene, skills, "SkillSpeedButton", -330, "ui_skill_speed",
                                        &hud->skillSpeedCostText, board, SkillType::Speed, OverlayKit::Gold);
    hud->skillFeatherButton =
        SkillButton(scene, skills, "SkillFeatherButton", 0, "ui_skill_feather", &hud->skillFeatherCostText,
                    board, SkillType::Feather, engine::Color::Bytes(0xb9, 0xa4, 0xff));
    hud->skillShieldButton =
        SkillButton(scene, skills, "SkillShieldButton", 330, "ui_skill_shield", &hud->skillShieldCostText,
                    board, SkillType::Shield, engine::Color::Bytes(0x5f, 0xd6, 0xff));

    hud->inGameCanvas->gameObject()->SetActive(false);
    hud->inGameSkillCanvas->gameObject()->SetActive(false);
    return hud;
}
