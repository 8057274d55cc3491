#pragma once
#include <array>
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "round/ConstVariables.h"
#include "round/SkillType.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Animator;
class Button;
class Canvas;
class RectTransform;
class Text;
}  // namespace engine::ui

class TitleUI;

// The display over the playfield during a round: score, rainbow-coin balance, the three skill buttons
// with their prices, pause, exit, and one invisible button over the whole screen that turns the penguin.
// It keeps no game state: clicks become its events, and the round controller listens to them and calls
// the setters. Showing it starts a round and hiding it ends one (the controller listens to ShowEvt and
// HideEvt). Its three invisible markers tell the board where the playfield's corners and floor are.
class InGameUI : public engine::Behaviour {
  public:
    using ActionCallback = std::function<void()>;
    using SkillButtonCallback = std::function<void(SkillType)>;

    // Wired in the scene.
    TitleUI* titleUI = nullptr;
    engine::ui::Canvas* inGameCanvas = nullptr;
    engine::ui::Canvas* inGameSkillCanvas = nullptr;
    engine::ui::Button* exitButton = nullptr;
    engine::ui::Button* pauseButton = nullptr;
    engine::ui::Button* allScreenButton = nullptr;
    engine::ui::Button* skillSpeedButton = nullptr;
    engine::ui::Button* skillFeatherButton = nullptr;
    engine::ui::Button* skillShieldButton = nullptr;
    engine::ui::Text* skillSpeedCostText = nullptr;
    engine::ui::Text* skillFeatherCostText = nullptr;
    engine::ui::Text* skillShieldCostText = nullptr;
    engine::ui::RectTransform* boardLT = nullptr;
    engine::ui::RectTransform* boardRB = nullptr;
    engine::ui::RectTransform* boardTilePositionTransform = nullptr;
    engine::ui::Text* rainbowCoinText = nullptr;
    engine::ui::Text* scoreText = nullptr;
    // The best score, small beside the balance: the one to beat, and the round's own once it passes it.
    engine::ui::Text* bestScoreText = nullptr;
    // The grade's rise: a banner that slides out from under the top bar with the new grade, and a warm
    // flash over the playfield; their animators play it when it is shown.
    engine::ui::Animator* gradeBanner = nullptr;
    // One label a grade from 2 to the top one, filled in ahead (so none is drawn anew in a round).
    std::array<engine::ui::Text*, ConstVariables::MaxDifficultyGrade - 1> gradeTexts{};
    engine::ui::Animator* gradeFlash = nullptr;
    // "Paused", over the playfield while the round is held with the T key (no popup says so then).
    engine::GameObject* pausedMark = nullptr;

    engine::Event<> ShowEvt;
    engine::Event<> HideEvt;
    engine::Event<> PauseButtonEvt;
    engine::Event<> AllScreenButtonEvt;
    engine::Event<SkillType> SkillButtonEvt;

    // The largest number the score and balance labels show.
    static constexpr int MaxShownNumber = 999999999;

    void Show();
    void Hide();
    void SetRainbowCoin(int count);
    // The score with commas between the thousands, as the score popup writes it ("21,510").
    void SetScore(int score);
    void SetBestScore(int bestScore);
    void SetSkillCost(SkillType skillType, int cost);
    void SetActiveSkill(SkillType skillType, bool isActive);
    // The round has reached this grade: the banner says so ("Level 4"; the top one its own words).
    void ShowGradeUp(int grade);
    void SetPausedMark(bool shown);
    // Leaves the round (HideEvt tears it down) and shows the title screen.
    void MoveToTitle();

    engine::ui::RectTransform* mainLT() const { return boardLT; }
    engine::ui::RectTransform* mainRB() const { return boardRB; }
    engine::ui::RectTransform* tilePosition() const { return boardTilePositionTransform; }

  protected:
    void Awake() override;

  private:
    void SetNumber(engine::ui::Text* label, int value, const char* format = "{0}");

    std::string number;  // reused for every number written, so a running round allocates nothing here
};
