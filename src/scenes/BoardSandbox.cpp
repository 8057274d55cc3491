/*
 * Runs the board as a small endless game with its own score, grade, sounds and keyboard controls.
 * Start subscribes to the board's events once and begins a round; the handlers turn hits and
 * dodges into points and sounds. When the board reports game over, NextRound waits, tears the
 * board down and calls NewRound again. The isLost flag silences scoring and input from the fatal
 * hit until the new round, while isPause covers the P key and the splash screen.
 */
#include "scenes/BoardSandbox.h"

#include <algorithm>
#include <string>

#include "engine/app/AppFacts.h"
#include "engine/core/Bounds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "round/Board.h"
#include "round/ConstVariables.h"
#include "util/WaitForSecondsAndCondition.h"

using engine::Input;
using engine::Key;

void BoardSandbox::Start() {
    board->HitCoinEvt.Add(this, [this](int value) {
        if (isLost) return;
        AddScore(value);
        sounds.PlayEffect(sounds.coin);
    });
    board->HitRainbowCoinEvt.Add(this, [this] {
        if (!isLost) sounds.PlayEffect(sounds.coin);
    });
    board->DodgeBombEvt.Add(this, [this] {
        if (!isLost) AddScore(10);
    });
    board->HitFishEvt.Add(this, [this] {
        if (isLost) return;
        board->ChangeAllItemToGoldCoin();
        sounds.PlayEffect(sounds.fish);
    });
    board->HitBombEvt.Add(this, [this](bool damaged) {
        if (isLost) return;
        // Set at the hit, ahead of the game-over event, so coins and dodges in between no longer
        // score. An undamaging hit leaves the round running.
        isLost = damaged;
        sounds.PlayEffect(sounds.bomb);  // a bomb on the shield sounds as well
    });
    board->FallingPenguinEvt.Add(this, [this] {
        if (!isLost) sounds.PlayEffect(sounds.falling);
    });
    // Has no isLost check, unlike the other handlers, because a fatal bomb has already set the
    // flag by the time this arrives.
    board->GameOverEvt.Add(this, [this] {
        isLost = true;
        board->Pause();
        sounds.PlayResultMusic();
        StartRoutine(NextRound());
    });
    NewRound();
    // Follows NewRound because that call clears isPause, resumes the board and stops routines,
    // which would undo this hold and end the wait for the splash.
    if (!engine::AppFacts::isSplashDone()) {
        isPause = true;
        board->Pause();
        StartRoutine(StartAfterSplash());
    }
}

engine::Routine BoardSandbox::StartAfterSplash() {
    while (!engine::AppFacts::isSplashDone()) co_await engine::NextFrame{};
    isPause = false;
    board->Resume();
    ShowInfo();
}

void BoardSandbox::NewRound() {
    // Ends the previous round's RaiseGrade, so two of them cannot raise the grade side by side.
    StopAllRoutines();
    score = 0;
    grade = 1;
    isLost = false;
    isPause = false;
    // The playfield box holds the origin and both corner markers, as the round controller builds it.
    engine::Bounds box;
    box.Encapsulate(boardLT->position());
    box.Encapsulate(boardRB->position());
    board->SetDifficulty(grade);
    board->PlayGame(box, boardLT->position(), boardRB->position(), tilePosition->position());
    board->Resume();
    StartRoutine(RaiseGrade());
    // Adding zero refreshes both labels without a rising score, which needs a value above zero.
    AddScore(0);
    sounds.PlayNormalMusic();
}

engine::Routine BoardSandbox::NextRound() {
    co_await WaitForSecondsAndCondition(1.5f);
    // The old board is cleared before the new one is laid out. NewRound stays last because it
    // stops this behaviour's routines, this one included.
    board->DestroyGame();
    NewRound();
}

engine::Routine BoardSandbox::RaiseGrade() {
    // Starts from grade 1 and ends once the maximum is reached, so the difficulty then stays put
    // until the next round.
    while (grade < ConstVariables::MaxDifficultyGrade) {
        co_await WaitForSecondsAndCondition(ConstVariables::IncreaseDifficultyTime,
                                            [this] { return !isPause; });
        grade = std::min(grade + 1, ConstVariables::MaxDifficultyGrade);
        board->SetDifficulty(grade);
        ShowInfo();
    }
}

void BoardSandbox::AddScore(int value) {
    score += value;
    if (scoreText) scoreText->SetText(std::to_string(score));
    if (value > 0) board->ShowAddScore(value);
    ShowInfo();
}

void BoardSandbox::ShowInfo() {
    if (!infoText) return;
    infoText->SetText("GRADE " + std::to_string(grade) + (isPause ? "   PAUSED" : ""));
}

void BoardSandbox::Update() {
    // Handled before the early return below, or a paused game could not be resumed. It is ignored
    // after a loss, when the board has to stay paused until the next round.
    if (Input::GetKeyDown(Key::P) && !isLost) {
        isPause = !isPause;
        if (isPause)
            board->Pause();
        else
            board->Resume();
        ShowInfo();
    }
    if (isPause || isLost) return;
    if (Input::GetPointerDown() || Input::GetKeyDown(Key::Space)) board->MoveTurnPenguin();
    if (Input::GetKeyDown(Key::Num1)) BuySkill(SkillType::Speed, ConstVariables::SkillSpeedCooltime);
    if (Input::GetKeyDown(Key::Num2)) BuySkill(SkillType::Feather, ConstVariables::SkillFeatherCooltime);
    if (Input::GetKeyDown(Key::Num3)) BuySkill(SkillType::Shield, ConstVariables::SkillShieldCooltime);
    // Triggers the fish's effect on demand, without its sound.
    if (Input::GetKeyDown(Key::F)) board->ChangeAllItemToGoldCoin();
}

// Takes nothing from the score and checks no balance, so a skill can be tried on any key press
// during play.
void BoardSandbox::BuySkill(SkillType skill, float duration) {
    board->UseSkill(skill, duration);
    sounds.PlayEffect(sounds.skill);
}
