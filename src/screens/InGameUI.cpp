/*
 * Runs the display over the playfield: clicks go out as events, and the setters write what they
 * are given into the labels and buttons. Show and Hide switch both canvases first and raise their
 * event afterwards, so a listener finds the display already in its new state. Score, best score
 * and balance pass through SetNumber and its one shared buffer, and the skill setters find their
 * widget through ForSkill. Widgets left unwired are skipped.
 */
#include "screens/InGameUI.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "round/ConstVariables.h"
#include "screens/ScreenButton.h"
#include "screens/TitleUI.h"

namespace {
constexpr std::string_view Name = "InGameUI";

void SetCanvasActive(engine::ui::Canvas* canvas, bool active) {
    if (canvas) canvas->gameObject()->SetActive(active);
}

// The skill's own one of three widgets; for a value that names no skill, the error line and nullptr.
template <class T>
T* ForSkill(SkillType skillType, T* speed, T* feather, T* shield, const char* operation) {
    // A null result can also mean that the skill's own widget is not wired; only an unknown value
    // is logged. Callers have to check for null in both cases.
    switch (skillType) {
        case SkillType::Speed:
            return speed;
        case SkillType::Feather:
            return feather;
        case SkillType::Shield:
            return shield;
        default:
            engine::Log::Error(
                engine::Format("[InGameUI]{0} not implement. {1}", operation, SkillTypeName(skillType)));
            return nullptr;
    }
}
}  // namespace

void InGameUI::Awake() {
    // The longest text written here, "-2,147,483,648", has 14 characters and fits.
    number.reserve(16);
    // Exit has no event of its own: MoveToTitle acts at once, and listeners learn of it through
    // HideEvt.
    ScreenButton::AddClick(exitButton, Name, "exitButton", [this] { MoveToTitle(); });
    ScreenButton::AddClick(pauseButton, Name, "pauseButton", [this] { PauseButtonEvt.Raise(); });
    ScreenButton::AddClick(allScreenButton, Name, "allScreenButton", [this] { AllScreenButtonEvt.Raise(); });
    ScreenButton::AddClick(skillSpeedButton, Name, "skillSpeedButton",
                           [this] { SkillButtonEvt.Raise(SkillType::Speed); });
    ScreenButton::AddClick(skillFeatherButton, Name, "skillFeatherButton",
                           [this] { SkillButtonEvt.Raise(SkillType::Feather); });
    ScreenButton::AddClick(skillShieldButton, Name, "skillShieldButton",
                           [this] { SkillButtonEvt.Raise(SkillType::Shield); });
}

// Nothing checks whether the display is already up, so a second call raises ShowEvt again.
void InGameUI::Show() {
    SetCanvasActive(inGameCanvas, true);
    SetCanvasActive(inGameSkillCanvas, true);
    if (engine::Trace::enabled()) engine::Trace::Line("InGameUI.Show");
    ShowEvt.Raise();
}

void InGameUI::Hide() {
    SetCanvasActive(inGameCanvas, false);
    SetCanvasActive(inGameSkillCanvas, false);
    if (engine::Trace::enabled()) engine::Trace::Line("InGameUI.Hide");
    HideEvt.Raise();
}

// Only the upper end is capped: 1,234,567,890 shows as 999,999,999, while a negative value is
// written as it is.
void InGameUI::SetNumber(engine::ui::Text* label, int value, const char* format) {
    if (!label) return;
    engine::FormatInto(number, format, std::min(value, MaxShownNumber));
    label->SetText(number);
}

// Labels start at grade 2, so grade 4 lights gradeTexts[2] and hides the others. A grade with no
// label, such as 1, hides them all, yet the banner and flash still restart.
void InGameUI::ShowGradeUp(int grade) {
    for (std::size_t i = 0; i < gradeTexts.size(); ++i)
        if (gradeTexts[i]) gradeTexts[i]->gameObject()->SetActive(static_cast<int>(i) + 2 == grade);
    for (engine::ui::Animator* a : {gradeBanner, gradeFlash})
        if (a) a->Rebind();
    if (engine::Trace::enabled()) engine::Trace::Line("InGameUI.ShowGradeUp").Field("grade", grade);
}

void InGameUI::SetPausedMark(bool shown) {
    if (pausedMark) pausedMark->SetActive(shown);
}

void InGameUI::SetRainbowCoin(int count) {
    SetNumber(rainbowCoinText, count);
}

void InGameUI::SetScore(int score) {
    SetNumber(scoreText, score, "{0:#,##0}");
}

void InGameUI::SetBestScore(int bestScore) {
    SetNumber(bestScoreText, bestScore, "{0:#,##0}");
}

// The cost is written without the cap and without commas; an unknown skill leaves all three labels
// as they were.
void InGameUI::SetSkillCost(SkillType skillType, int cost) {
    engine::ui::Text* label =
        ForSkill(skillType, skillSpeedCostText, skillFeatherCostText, skillShieldCostText, "SetSkillCost");
    if (!label) return;
    engine::FormatInto(number, "{0}", cost);
    label->SetText(number);
}

void InGameUI::SetActiveSkill(SkillType skillType, bool isActive) {
    if (engine::ui::Button* button =
            ForSkill(skillType, skillSpeedButton, skillFeatherButton, skillShieldButton, "SetActiveSkill"))
        button->SetInteractable(isActive);
}

// Hide comes first, so HideEvt goes out before the title screen is asked to show. Without a
// titleUI the display is still hidden and the event still raised.
void InGameUI::MoveToTitle() {
    Hide();
    if (titleUI) titleUI->Show();
}
