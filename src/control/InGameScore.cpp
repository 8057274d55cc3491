// The round's numbers: score, rainbow coins, the skill shop, the grade timer and the keys.
#include <algorithm>

#include "control/InGame.h"
#include "data/SaveDatas.h"
#include "engine/core/Input.h"
#include "engine/core/Trace.h"
#include "round/Board.h"
#include "screens/InGameUI.h"
#include "util/WaitForSecondsAndCondition.h"

namespace {
constexpr SkillType AllSkills[] = {SkillType::Speed, SkillType::Feather, SkillType::Shield};

size_t Index(SkillType skillType) {
    return static_cast<size_t>(skillType);
}
}  // namespace

void InGame::ResetSkills() {
    const int balance = SaveDatas::Instance().gameItemCount;
    for (SkillType skill : AllSkills) {
        skillCosts[Index(skill)] = SkillStartCost;
        skillCooltime[Index(skill)] = 0;
        inGameUI->SetSkillCost(skill, SkillStartCost);
        inGameUI->SetActiveSkill(skill, balance >= SkillStartCost);
    }
}

// Every button that the balance covers becomes clickable, also one whose skill still runs: a click on
// that is turned away by SkillButtonCallback.
void InGame::RefreshSkillButtons() {
    const int balance = SaveDatas::Instance().gameItemCount;
    for (SkillType skill : AllSkills) inGameUI->SetActiveSkill(skill, balance >= skillCosts[Index(skill)]);
}

void InGame::AddScore(int score) {
    currentTotalScore += score;
    inGameUI->SetScore(currentTotalScore);
    // The best shown in the display follows the round's score once it is passed, as an arcade's top score.
    if (currentTotalScore > SaveDatas::Instance().bestScore) inGameUI->SetBestScore(currentTotalScore);
    board->ShowAddScore(score);
    if (engine::Trace::enabled())
        engine::Trace::Line("InGame.AddScore").Field("score", score).Field("total", currentTotalScore);
}

// The balance lives in the save data; it reaches the save file at game over.
void InGame::AddRainbowCoin() {
    ++currentRainbowCoinInGame;
    SaveDatas& save = SaveDatas::Instance();
    save.AddItems(1);
    inGameUI->SetRainbowCoin(save.gameItemCount);
    RefreshSkillButtons();
}

void InGame::SkillButtonCallback(SkillType skillType) {
    if (skillType < SkillType::Speed || skillType >= SkillType::Max) return;
    const size_t i = Index(skillType);
    if (skillCooltime[i] > 0) return;
    SaveDatas& save = SaveDatas::Instance();
    const int price = skillCosts[i];
    if (save.gameItemCount < price) return;
    save.UseItem(price);
    inGameUI->SetRainbowCoin(save.gameItemCount);
    const int next = std::min(price + SkillCostStep, SkillMaxCost);
    skillCosts[i] = next;
    skillCooltime[i] = targetSkillCooltime[i];
    inGameUI->SetSkillCost(skillType, next);
    inGameUI->SetActiveSkill(skillType, false);
    board->UseSkill(skillType, skillCooltime[i]);
    if (engine::Trace::enabled())
        engine::Trace::Line("InGame.UseSkillEvt")
            .Field("skill", SkillTypeName(skillType))
            .Field("price", price)
            .Field("next", next)
            .Field("balance", save.gameItemCount);
    UseSkillEvt.Raise();
}

void InGame::EndSkillCallback(SkillType skillType) {
    if (skillType < SkillType::Speed || skillType >= SkillType::Max) return;
    const size_t i = Index(skillType);
    inGameUI->SetActiveSkill(skillType, SaveDatas::Instance().gameItemCount >= skillCosts[i]);
    skillCooltime[i] = 0;
}

// One grade every 17 seconds of unpaused play, up to the top grade. Each step ends in the frame that
// uses its time up; what that frame ran over is not carried into the next step.
engine::Routine InGame::AddDifficultyInTime() {
    while (currentDifficulty < ConstVariables::MaxDifficultyGrade) {
        co_await WaitForSecondsAndCondition(ConstVariables::IncreaseDifficultyTime,
                                            [this] { return !isPause; });
        currentDifficulty = std::min(currentDifficulty + 1, ConstVariables::MaxDifficultyGrade);
        board->SetDifficulty(currentDifficulty);
        inGameUI->ShowGradeUp(currentDifficulty);
        ChangeDifficultyEvt.Raise(currentDifficulty);
    }
}

void InGame::AllScreenButtonCallback() {
    if (isStart && !isPause && !isGameOver) board->MoveTurnPenguin();
}

// The developer's keys: T pauses and resumes without a popup, 1 2 3 buy the skills.
void InGame::Update() {
    using engine::Input;
    using engine::Key;
    if (!isStart || isGameOver) return;
    if (Input::GetKeyDown(Key::T)) {
        if (isPause)
            Resume();
        else
            Pause();
        inGameUI->SetPausedMark(isPause);  // no popup says it is paused
        TraceEvent(isPause ? "InGame.Pause" : "InGame.Resume");
    } else if (Input::GetKeyDown(Key::Num1)) {
        SkillButtonCallback(SkillType::Speed);
    } else if (Input::GetKeyDown(Key::Num2)) {
        SkillButtonCallback(SkillType::Feather);
    } else if (Input::GetKeyDown(Key::Num3)) {
        SkillButtonCallback(SkillType::Shield);
    }
}
