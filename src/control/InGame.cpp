#include "control/InGame.h"

#include "data/SaveDatas.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "engine/ui/RectTransform.h"
#include "round/Board.h"
#include "screens/InGamePausePopupUI.h"
#include "screens/InGameScorePopupUI.h"
#include "screens/InGameUI.h"
#include "screens/PopupUIManager.h"
#include "screens/TutorialPopupUI.h"
#include "services/AdManager.h"
#include "services/GameServiceManager.h"

namespace {
// A marker that is not wired counts as the world origin.
engine::Vector3 WorldPosition(const engine::ui::RectTransform* marker) {
    return marker ? marker->position() : engine::Vector3{};
}
}  // namespace

void InGame::Awake() {
    if (inGameUI) {
        inGameUI->ShowEvt.Add(this, &InGame::PlayGame);
        inGameUI->HideEvt.Add(this, &InGame::DestroyGame);
        inGameUI->PauseButtonEvt.Add(this, &InGame::PauseButtonCallback);
        inGameUI->AllScreenButtonEvt.Add(this, &InGame::AllScreenButtonCallback);
        inGameUI->SkillButtonEvt.Add(this, &InGame::SkillButtonCallback);
    }
    if (board) {
        board->HitBombEvt.Add(this, &InGame::BoardHitBombCallback);
        board->HitCoinEvt.Add(this, &InGame::BoardHitCoinCallback);
        board->DodgeBombEvt.Add(this, &InGame::BoardDodgeBombCallback);
        board->HitRainbowCoinEvt.Add(this, &InGame::BoardHitRainbowCoinCallback);
        board->HitFishEvt.Add(this, &InGame::BoardHitFishCallback);
        board->EndSkillEvt.Add(this, &InGame::EndSkillCallback);
        board->FallingPenguinEvt.Add(this, &InGame::BoardFallingPenguinCallback);
        board->GameOverEvt.Add(this, &InGame::BoardGameOverCallback);
        // The board stays inactive until StartGame, so nothing moves behind a waiting tutorial.
        board->gameObject()->SetActive(false);
    }
}

void InGame::BoardHitBombCallback(bool isDamaged) {
    if (engine::Trace::enabled()) engine::Trace::Line("InGame.HitBombEvt").Field("damaged", isDamaged);
    HitBombEvt.Raise();
    // From here until the board reports game over nothing more is scored.
    if (isDamaged) isGameOver = true;
}

void InGame::BoardHitCoinCallback(int score) {
    if (isGameOver) return;
    AddScore(score);
    TraceEvent("InGame.HitCoinEvt");
    HitCoinEvt.Raise();
}

void InGame::BoardDodgeBombCallback() {
    if (!isGameOver) AddScore(DodgeBombScore);
}

void InGame::BoardHitRainbowCoinCallback() {
    if (isGameOver) return;
    AddRainbowCoin();
    // Both kinds of coin raise the same event, so listeners cannot tell them apart.
    TraceEvent("InGame.HitCoinEvt");
    HitCoinEvt.Raise();
}

void InGame::BoardHitFishCallback() {
    if (isGameOver) return;
    board->ChangeAllItemToGoldCoin();
    TraceEvent("InGame.HitFishEvt");
    HitFishEvt.Raise();
}

void InGame::BoardFallingPenguinCallback() {
    TraceEvent("InGame.FallingPenguinEvt");
    FallingPenguinEvt.Raise();
}

// The result is recorded and saved before GameOverEvt goes out, so listeners find the round
// already paused and its score stored.
void InGame::BoardGameOverCallback() {
    GameOverCallback();
    TraceEvent("InGame.GameOverEvt");
    GameOverEvt.Raise();
}

void InGame::PlayGame() {
    // The box always holds the origin as well as the two corners.
    boardBounds = engine::Bounds({0, 0, 0}, {0, 0, 0});
    boardBounds.Encapsulate(WorldPosition(inGameUI->mainLT()));
    boardBounds.Encapsulate(WorldPosition(inGameUI->mainRB()));
    isStart = false;
    currentDifficulty = 1;
    currentRainbowCoinInGame = 0;
    currentTotalScore = 0;
    ResetSkills();
    inGameUI->SetRainbowCoin(SaveDatas::Instance().gameItemCount);
    inGameUI->SetScore(0);
    inGameUI->SetBestScore(SaveDatas::Instance().bestScore);
    if (!SaveDatas::Instance().isTutorialOn || isContinued)
        StartGame();
    else
        ShowTutorialPopup();
}

void InGame::ShowTutorialPopup() {
    tutorialPopupUI = popupUIManager ? popupUIManager->Show<TutorialPopupUI>() : nullptr;
    if (tutorialPopupUI)
        tutorialPopupUI->gameStartButtonEvt.Add(this, &InGame::TutorialPopupStartButtonCallback);
    else
        StartGame();  // a scene without the tutorial popup still plays
}

void InGame::TutorialPopupStartButtonCallback() {
    if (tutorialPopupUI)
        tutorialPopupUI->gameStartButtonEvt.Remove(this, &InGame::TutorialPopupStartButtonCallback);
    StartGame();
}

void InGame::StartGame() {
    roundSeed = engine::Random::position();
    StopAllRoutines();
    isStart = true;
    isGameOver = false;
    board->gameObject()->SetActive(true);
    StartRoutine(AddDifficultyInTime());
    board->SetDifficulty(currentDifficulty);
    board->PlayGame(boardBounds, WorldPosition(inGameUI->mainLT()), WorldPosition(inGameUI->mainRB()),
                    WorldPosition(inGameUI->tilePosition()));
    Resume();
    TraceEvent("InGame.StartGameEvt");
    StartGameEvt.Raise();
}

void InGame::Pause() {
    isPause = true;
    board->Pause();
}

void InGame::Resume() {
    isPause = false;
    if (inGameUI) inGameUI->SetPausedMark(false);
    board->Resume();
}

void InGame::PauseButtonCallback() {
    if (!isStart || isGameOver) return;
    inGamePausePopupUI = popupUIManager ? popupUIManager->Show<InGamePausePopupUI>() : nullptr;
    if (inGamePausePopupUI)
        inGamePausePopupUI->resumeButtonEvt.Add(this, &InGame::InGamePausePopupUIResumeButtonCallback);
    Pause();
    if (inGameUI) inGameUI->SetPausedMark(false);  // the popup says so
    TraceEvent("InGame.Pause");
}

void InGame::InGamePausePopupUIResumeButtonCallback() {
    if (inGamePausePopupUI)
        inGamePausePopupUI->resumeButtonEvt.Remove(this, &InGame::InGamePausePopupUIResumeButtonCallback);
    if (popupUIManager) popupUIManager->Hide<InGamePausePopupUI>();
    Resume();
    TraceEvent("InGame.Resume");
}

// A round left before its end (the exit button, or the game quitting) counts no score, but the rainbow
// coins caught and spent in it are the player's: the balance is saved as it stands. After the game over
// the round has been saved already.
bool InGame::HasUnsavedRound() const {
    return isStart && !(isGameOver && isPause);
}

void InGame::OnApplicationQuit() {
    if (HasUnsavedRound()) SaveDatas::Instance().SaveData();
}

void InGame::DestroyGame() {
    const bool keepBalance = HasUnsavedRound();
    StopAllRoutines();
    isStart = false;
    isContinued = false;
    board->DestroyGame();
    board->gameObject()->SetActive(false);
    if (keepBalance) SaveDatas::Instance().SaveData();
    TraceEvent("InGame.ExitGameEvt");
    ExitGameEvt.Raise();
}

void InGame::GameOverCallback() {
    StopAllRoutines();
    isGameOver = true;
    Pause();
    inGameScorePopupUI = popupUIManager ? popupUIManager->Show<InGameScorePopupUI>() : nullptr;
    SaveDatas& save = SaveDatas::Instance();
    const bool isNewBestScore = save.AddNewRecord(currentTotalScore);
    const bool reported = ReportScore(isNewBestScore);
    save.AddClearGameCountForAD();
    save.SaveData();
    if (engine::Trace::enabled())
        engine::Trace::Line("InGame.GameOver")
            .Field("score", currentTotalScore)
            .Field("best", save.bestScore)
            .Field("newBest", isNewBestScore)
            .Field("reported", reported)
            .Field("clearCount", save.gameClearCountForAD);
    if (inGameScorePopupUI) {
        inGameScorePopupUI->SetScore(save.bestScore, currentTotalScore, isNewBestScore,
                                     currentRainbowCoinInGame);
        inGameScorePopupUI->retryButtonEvt.Add(this, &InGame::InGameScorePopupUIRetryCallback);
        inGameScorePopupUI->moveToTitleButtonEvt.Add(this, &InGame::InGameScorePopupUIMoveToTitleCallback);
        inGameScorePopupUI->shareButtonEvt.Add(this, &InGame::InGameScorePopupUIShareCallback);
    }
    if (save.gameClearCountForAD >= 2) ShowInterstitalAdOnceTheScoreIsSeen();
}

// The best score goes to the leaderboard when it is new, and once more after a fresh install (or a
// save file that asks for it) as soon as the service is signed in, so the board hears of a best score
// made offline. Until then the request waits, even over a new best.
bool InGame::ReportScore(bool isNewBestScore) {
    SaveDatas& save = SaveDatas::Instance();
    GameServiceManager& services = GameServiceManager::Instance();
    const std::string leaderboard(ConstVariables::LeaderboardName);
    if (save.isAbsoluteReportScoreToLeaderboard) {
        if (!services.IsInitialize()) return false;
        save.isAbsoluteReportScoreToLeaderboard = false;
        // Sends the stored best, not this round's score: with a best of 900 and a round of 300,
        // 900 goes out and the result is true.
        services.ReportScoreToLeaderboard(save.bestScore, leaderboard);
        return true;
    }
    if (!isNewBestScore) return false;
    services.ReportScoreToLeaderboard(save.bestScore, leaderboard);
    return true;
}

// A due interstitial waits until the player has seen the round's score for a moment; meanwhile the
// popup's buttons wait too, so the round cannot slip past it (which rounds get one stays the same).
void InGame::ShowInterstitalAdOnceTheScoreIsSeen() {
    if (!inGameScorePopupUI || !AdManager::Instance().IsInterstitialAdReadyAnyone()) {
        ShowInterstitalAd();
        return;
    }
    inGameScorePopupUI->HoldButtons(true);
    StartRoutine(ShowInterstitalAdAfter(ScoreSeenSeconds));
}

engine::Routine InGame::ShowInterstitalAdAfter(float seconds) {
    co_await engine::Seconds{seconds};
    if (inGameScorePopupUI) inGameScorePopupUI->HoldButtons(false);
    ShowInterstitalAd();
}

void InGame::ShowInterstitalAd() {
    AdManager& ads = AdManager::Instance();
    const bool ready = ads.IsInterstitialAdReadyAnyone();
    if (engine::Trace::enabled()) engine::Trace::Line("InGame.ShowInterstitalAd").Field("ready", ready);
    // None ready: the count stays, and the next game over tries again.
    if (!ready) return;
    // Subscribed before the advertisement is shown, so a completion raised during that call is
    // still heard.
    completeInterstitialSubscription =
        ads.CompleteInterstitalEvt.Subscribe(this, &InGame::CompleteInterstitalAd);
    ads.ShowInterstitialAdAnyone();
}

// Only a completed advertisement clears the count. It is saved again here because the save at game
// over still held the old count.
void InGame::CompleteInterstitalAd() {
    completeInterstitialSubscription.Reset();
    SaveDatas& save = SaveDatas::Instance();
    save.ClearGameClearCountForAD();
    save.SaveData();
}

void InGame::UnsubscribeScorePopup() {
    if (!inGameScorePopupUI) return;
    inGameScorePopupUI->retryButtonEvt.Remove(this, &InGame::InGameScorePopupUIRetryCallback);
    inGameScorePopupUI->moveToTitleButtonEvt.Remove(this, &InGame::InGameScorePopupUIMoveToTitleCallback);
    inGameScorePopupUI->shareButtonEvt.Remove(this, &InGame::InGameScorePopupUIShareCallback);
}

void InGame::InGameScorePopupUIRetryCallback() {
    UnsubscribeScorePopup();
    if (popupUIManager) popupUIManager->Hide<InGameScorePopupUI>();
    // Only the board's round ends: no ExitGameEvt, and the board stays active.
    board->DestroyGame();
    // Must be set before PlayGame, which reads it to choose between the tutorial and an immediate
    // start.
    isContinued = true;
    PlayGame();
}

void InGame::InGameScorePopupUIMoveToTitleCallback() {
    UnsubscribeScorePopup();
    if (popupUIManager) popupUIManager->Hide<InGameScorePopupUI>();
    // The round is not torn down here; DestroyGame does that when the display raises its hide
    // event.
    inGameUI->MoveToTitle();
}

// The score popup shares the best score by itself.
void InGame::InGameScorePopupUIShareCallback() {}

void InGame::TraceEvent(std::string_view event) {
    if (engine::Trace::enabled()) engine::Trace::Line line(event);
}
