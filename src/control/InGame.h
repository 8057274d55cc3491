#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "round/ConstVariables.h"
#include "round/SkillType.h"

class Board;
class InGamePausePopupUI;
class InGameScorePopupUI;
class InGameUI;
class PopupUIManager;
class TutorialPopupUI;

// Runs rounds. Showing the in-round display prepares one (with the tutorial first while it is switched
// on) and hiding it tears it down; in between the controller turns the board's contacts into score and
// rainbow coins, sells the three skills, raises the grade every 17 seconds of unpaused play, pauses and
// resumes, and at game over records the best score, reports it to the leaderboard, saves, shows the score
// popup and from the second finished round an interstitial advertisement. Its own events tell the music
// and the effects what happened.
//
// The flow lives in InGame.cpp; score, currency, skills, the grade timer and the keys in InGameScore.cpp.
class InGame : public engine::Behaviour {
  public:
    using ActionCallback = std::function<void()>;

    // Wired in the scene.
    InGameUI* inGameUI = nullptr;
    PopupUIManager* popupUIManager = nullptr;
    Board* board = nullptr;

    // Round state.
    bool isStart = false;
    bool isContinued = false;
    bool isGameOver = false;
    bool isPause = false;
    engine::Bounds boardBounds;
    int currentDifficulty = 1;
    int currentRainbowCoinInGame = 0;
    int currentTotalScore = 0;
    // Where the game's random generator stood as the round began: with the round's input it gives the
    // same round again (the online leaderboard plays every round it is sent once more).
    std::uint64_t roundSeed = 0;
    TutorialPopupUI* tutorialPopupUI = nullptr;
    InGamePausePopupUI* inGamePausePopupUI = nullptr;
    InGameScorePopupUI* inGameScorePopupUI = nullptr;
    std::array<int, static_cast<size_t>(SkillType::Max)> skillCosts{};
    std::array<float, static_cast<size_t>(SkillType::Max)> skillCooltime{};
    const std::array<float, static_cast<size_t>(SkillType::Max)> targetSkillCooltime =
        ConstVariables::SkillCooltimes();

    // A skill's price at the start of a round, its rise with each purchase and its cap.
    static constexpr int SkillStartCost = 10;
    static constexpr int SkillCostStep = 10;
    static constexpr int SkillMaxCost = 100;
    // A bomb that passes the penguin.
    static constexpr int DodgeBombScore = 10;

    engine::Event<> StartGameEvt;
    engine::Event<> ExitGameEvt;
    engine::Event<> GameOverEvt;
    engine::Event<> FallingPenguinEvt;
    engine::Event<> HitBombEvt;
    engine::Event<> HitCoinEvt;
    engine::Event<> HitFishEvt;
    engine::Event<> UseSkillEvt;
    // The grade has risen (the new grade): the display shows it and a sound marks it.
    engine::Event<int> ChangeDifficultyEvt;

    // The flow.
    void PlayGame();
    void ShowTutorialPopup();
    void TutorialPopupStartButtonCallback();
    void StartGame();
    void Pause();
    void Resume();
    void DestroyGame();
    void GameOverCallback();
    void ShowInterstitalAd();
    // How long the score is seen before a due interstitial covers it.
    static constexpr float ScoreSeenSeconds = 1.5f;
    void CompleteInterstitalAd();
    void InGamePausePopupUIResumeButtonCallback();
    void InGameScorePopupUIRetryCallback();
    void InGameScorePopupUIMoveToTitleCallback();
    void InGameScorePopupUIShareCallback();

    // Score, currency, skills and the grade.
    void AddScore(int score);
    void AddRainbowCoin();
    void SkillButtonCallback(SkillType skillType);
    void EndSkillCallback(SkillType skillType);
    engine::Routine AddDifficultyInTime();

    // Input: the display's pause and full-screen buttons.
    void PauseButtonCallback();
    void AllScreenButtonCallback();

    // A round is under way and not paused, lost or over: what the window going away may pause.
    bool isRunning() const { return isStart && !isPause && !isGameOver; }

  protected:
    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override;

  private:
    // The board's events.
    void BoardHitBombCallback(bool isDamaged);
    void BoardHitCoinCallback(int score);
    void BoardDodgeBombCallback();
    void BoardHitRainbowCoinCallback();
    void BoardHitFishCallback();
    void BoardFallingPenguinCallback();
    void BoardGameOverCallback();

    // A round is under way whose coins have not been saved by its game over.
    bool HasUnsavedRound() const;
    void ShowInterstitalAdOnceTheScoreIsSeen();
    engine::Routine ShowInterstitalAdAfter(float seconds);
    void ResetSkills();
    void RefreshSkillButtons();
    void UnsubscribeScorePopup();
    bool ReportScore(bool isNewBestScore);
    static void TraceEvent(std::string_view event);

    // The advertising facade lives longer than the round controller.
    engine::Subscription completeInterstitialSubscription;
};
