#include "screens/InGameUI.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "screens/ScreenButton.h"
#include "screens/TitleUI.h"

namespace {
constexpr std::string_view Name = "InGameUI";

void SetCanvasActive(engine::ui::Canvas* canvas, bool active) {
    if (canvas) canvas->gameObject()->SetActive(active);
}
}  // namespace

void InGameUI::Awake() {
    number.reserve(16);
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

void InGameUI::SetNumber(engine::ui::Text* label, int value) {
    if (!label) return;
    engine::FormatInto(number, "{0}", std::min(value, MaxShownNumber));
    label->SetText(number);
}

void InGameUI::SetRainbowCoin(int count) {
    SetNumber(rainbowCoinText, count);
}

void InGameUI::SetScore(int score) {
    SetNumber(scoreText, score);
}

void InGameUI::SetSkillCost(SkillType skillType, int cost) {
    engine::ui::Text* label = nullptr;
    switch (skillType) {
        case SkillType::Speed:
            label = skillSpeedCostText;
            break;
        case SkillType::Feather:
            label = skillFeatherCostText;
            break;
        case SkillType::Shield:
            label = skillShieldCostText;
            break;
        default:
            engine::Log::Error(
                engine::Format("[InGameUI]SetSkillCost not implement. {0}", SkillTypeName(skillType)));
            return;
    }
    if (!label) return;
    engine::FormatInto(number, "{0}", cost);
    label->SetText(number);
}

void InGameUI::SetActiveSkill(SkillType skillType, bool isActive) {
    engine::ui::Button* button = nullptr;
    switch (skillType) {
        case SkillType::Speed:
            button = skillSpeedButton;
            break;
        case SkillType::Feather:
            button = skillFeatherButton;
            break;
        case SkillType::Shield:
            button = skillShieldButton;
            break;
        default:
            engine::Log::Error(
                engine::Format("[InGameUI]SetActiveSkill not implement. {0}", SkillTypeName(skillType)));
            return;
    }
    if (button) button->SetInteractable(isActive);
}

void InGameUI::MoveToTitle() {
    Hide();
    if (titleUI) titleUI->Show();
}
