#pragma once
#include "engine/core/Behaviour.h"
#include "round/SkillType.h"
#include "scenes/SandboxSounds.h"

class Board;
namespace engine::ui {
class Text;
class RectTransform;
}  // namespace engine::ui

// A developer's playground for the round before the round controller exists: it lays the playfield out
// from the display's markers, plays rounds back to back, and takes the round's keys.
// Click or Space turns the penguin; 1, 2, 3 buy Speed, Feather, Shield; F is a fish; P pauses.
// The round's music and effects play as in the game. The first round is laid out at once but waits,
// paused, until the start-up splash has gone.
class BoardSandbox : public engine::Behaviour {
  public:
    Board* board = nullptr;
    engine::ui::RectTransform* boardLT = nullptr;
    engine::ui::RectTransform* boardRB = nullptr;
    engine::ui::RectTransform* tilePosition = nullptr;
    engine::ui::Text* scoreText = nullptr;
    engine::ui::Text* infoText = nullptr;
    SandboxSounds sounds;

    void Start() override;
    void Update() override;

  private:
    void NewRound();
    void AddScore(int score);
    void ShowInfo();
    void BuySkill(SkillType skill, float duration);
    engine::Routine RaiseGrade();
    engine::Routine NextRound();
    engine::Routine StartAfterSplash();

    int score = 0;
    int grade = 1;
    bool isPause = false;
    bool isLost = false;
};
