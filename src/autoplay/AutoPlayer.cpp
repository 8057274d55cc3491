/*
 * Plays the game one decision at a time. Each frame BeginFrame stamps the hands' time, binds the
 * view to the scene, lets Decide choose and then has the hands play the frame. Decide watches
 * which screen is in front: a change rolls the plans for that screen and usually a waiting time,
 * and when the wait has run out the screen's own handler makes one tap or key and sets the next
 * wait. A round goes to the pilot every frame instead. Random draws are shared by the bot, the
 * hands and the pilot, so adding or reordering one changes the rest of a seeded session.
 */
#include "autoplay/AutoPlayer.h"

#include <algorithm>

#include "control/InGame.h"
#include "engine/app/AppFacts.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "platform/HouseAdOverlay.h"
#include "platform/HouseAdPackage.h"
#include "platform/LeaderboardScreen.h"
#include "round/Board.h"
#include "screens/InGamePausePopupUI.h"
#include "screens/InGameScorePopupUI.h"
#include "screens/InGameUI.h"
#include "screens/OptionPopupUI.h"
#include "screens/TitleUI.h"
#include "screens/TutorialPopupUI.h"

using engine::Key;
using Front = GameView::Front;

namespace {
// The bot's stream is the run's seed turned into another sequence, so it never echoes the game's draws.
constexpr std::uint64_t StreamOfItsOwn = 0x9E3779B97F4A7C15ULL;
// Nothing in front of the bot changes for this long: something is stuck, and the log says so once.
constexpr double StuckSeconds = 180;
// A round is paused about every four minutes of play and left for the title about every 25.
constexpr float PauseEvery = 240, LeaveEvery = 1500;

const char* FrontName(Front f) {
    switch (f) {
        case Front::Nothing:
            return "nothing";
        case Front::Advertisement:
            return "advertisement";
        case Front::Leaderboard:
            return "leaderboard";
        case Front::Tutorial:
            return "tutorial popup";
        case Front::Pause:
            return "pause popup";
        case Front::Score:
            return "score popup";
        case Front::Options:
            return "option popup";
        case Front::Round:
            return "round";
        case Front::Title:
            return "title screen";
    }
    return "?";
}

// Cuts the fraction off and leaves the hours unpadded: 3725.9 seconds becomes 3725, which prints
// as 1:02:05.
std::string Clock(double seconds) {
    const auto s = static_cast<long long>(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    return text;
}

// The one of a pair of buttons that shows (options: on or off).
engine::ui::Button* Shown(engine::ui::Button* a, engine::ui::Button* b) {
    // The second button is returned unchecked when the first is missing or hidden; Tap itself
    // turns down a null or inactive target.
    return a && a->gameObject()->activeInHierarchy() ? a : b;
}
}  // namespace

// The hands keep using the random stream, and the pilot uses the view, the hands and the stream,
// so those members must stay declared before the ones that take them.
AutoPlayer::AutoPlayer(engine::Scene& scene, Settings s)
    : settings(std::move(s)), view(scene), hands(scene, random), pilot(view, hands, random) {}

bool AutoPlayer::Open(std::string& error) {
    if (settings.record.empty()) return true;
    if (!recorder.Open(settings.record)) {
        error = "--record: cannot write " +
                engine::LogText::Quote(settings.record, engine::LogText::PathLimit) + ": " +
                recorder.failure();
        return false;
    }
    // The hands get the recorder only once its file is open; without one they play the same
    // actions and write nothing.
    hands.SetRecorder(&recorder);
    return true;
}

bool AutoPlayer::BeginFrame(double dt) {
    if (!seeded) {
        // The run has seeded the game by now: the bot's stream comes from the same seed.
        random.Seed(engine::Random::seed() ^ StreamOfItsOwn);
        const bool korean = engine::AppFacts::systemLanguage() == engine::SystemLanguage::Korean;
        // The header must be written before the first action, because the hands number their lines
        // from the end of it.
        recorder.WriteHeader(engine::Random::seed(), settings.fixedDt, korean ? "ko" : "en");
        seeded = true;
    }
    // This comes before Decide, since whatever is tapped or pressed there takes its time from this
    // call.
    hands.BeginFrame(dt);
    clock += dt;
    if (view.Bind()) {
        // A round is lost once, whatever shows after it (the score popup, an advertisement over it).
        if (view.inGame->isGameOver && !wasOver) ++roundCount;
        // Remembering last frame's state counts the step from running to over, not each frame the
        // lost round stays on the scene.
        wasOver = view.inGame->isGameOver;
        Decide(static_cast<float>(dt));
    } else if (clock > 5 && !stuckSaid) {
        engine::Log::Warning(
            "[AutoPlayer]No game to play in this scene (the bot plays \"start\" and \"main\")");
        stuckSaid = true;
    }
    Progress();
    // Runs after Decide, so that what was chosen in this frame is already queued when the hands
    // play it.
    return hands.PlayFrame(dt);
}

void AutoPlayer::EndFrame() {
    hands.EndFrame();
}

// Replaces any wait still running rather than adding to it. With 1.2 and 3.5, a draw of 0.5 gives
// 1.2 + 2.3 * 0.5 = 2.35 seconds.
void AutoPlayer::Think(float fromSeconds, float toSeconds) {
    thinking = fromSeconds + (toSeconds - fromSeconds) * random.Value01();
}

void AutoPlayer::Decide(float dt) {
    const Front now = view.front();
    // Plans are rolled once, when the front changes, and not again while the same screen stays;
    // the handlers below use them up.
    if (now != front) {
        const Front before = front;
        front = now;
        frontSince = clock;
        stuckSaid = false;
        switch (now) {
            case Front::Round:
                // Coming back from a pause or an advertisement continues the round, so the pilot
                // is not told of a new one.
                if (before != Front::Pause && before != Front::Advertisement) pilot.NewRound();
                break;
            case Front::Score:
                bestScore = std::max(bestScore, view.inGame->currentTotalScore);
                // In a window the draw is skipped altogether, so the same seed leads to a
                // different session there than in a sandboxed run.
                shareFirst = settings.sandboxed && Chance(0.08f);
                Think(1.2f, 3.5f);
                break;
            case Front::Title:
                extrasThisVisit = 0;
                // Coming back to the title from a popup counts as a visit too. The counters rise
                // before OnTitle reads them, so an extra starts from a count of 1 at the least.
                for (int& visits : visitsWithout) ++visits;
                Think(0.6f, 2.0f);
                break;
            case Front::Tutorial:
                tutorialTaps = Chance(0.15f) ? 1 : 0;
                Think(0.8f, 2.5f);
                break;
            case Front::Options:
                // In a window the sound is switched off and on again, never left off for the player.
                soundTaps = settings.sandboxed ? (Chance(0.5f) ? 1 : 0) : (Chance(0.4f) ? 2 : 0);
                tutorialTaps = Chance(0.45f) ? 1 : 0;
                Think(0.6f, 1.5f);
                break;
            case Front::Advertisement:
                watchWhole = Chance(0.85f);
                skipAfter = 2 + 4 * random.Value01();
                closeWait = false;  // the wait begins once it may be closed
                // Clears a wait left from the screen before, so that OnAdvertisement is asked from
                // the first frame whether it may close.
                thinking = 0;
                break;
            case Front::Leaderboard:
                tabFirst = Chance(0.5f);
                Think(1.0f, 3.0f);
                break;
            case Front::Pause:
                Think(1.0f, 4.0f);
                break;
            case Front::Nothing:
                break;
        }
    }
    // A round may rightly last longer than this, and with nothing in front there is nothing to
    // name, so both are left out. A change of front allows the warning again.
    if (now != Front::Round && now != Front::Nothing && clock - frontSince > StuckSeconds && !stuckSaid) {
        engine::Log::Warning(engine::Format("[AutoPlayer]The {0} has been in front for {1} s", FrontName(now),
                                            static_cast<int>(StuckSeconds)));
        stuckSaid = true;
    }
    // The round skips the wait below because the pilot has to act every frame; OnRound uses the
    // same waiting time only for its T pause.
    if (now == Front::Round) {
        OnRound(dt);
        return;
    }
    // The frame that brings the wait to zero or below still returns, so the handler runs on the
    // next one.
    if (thinking > 0) {
        thinking -= dt;
        return;
    }
    switch (now) {
        case Front::Title:
            OnTitle();
            break;
        case Front::Tutorial:
            OnTutorial();
            break;
        case Front::Options:
            OnOptions();
            break;
        case Front::Score:
            OnScore();
            break;
        case Front::Pause:
            OnPause();
            break;
        case Front::Advertisement:
            OnAdvertisement();
            break;
        case Front::Leaderboard:
            OnLeaderboard();
            break;
        case Front::Round:
        case Front::Nothing:
            break;
    }
}

void AutoPlayer::OnTitle() {
    TitleUI& title = *view.title;
    // No wait is set here, so the title is looked at again on the next frame until the splash has
    // ended.
    if (!title.isEndSplash()) return;
    // The extras are for the first look at the title; after one, it mostly gets on with the game.
    const float extra = extrasThisVisit == 0 ? 1.0f : 0.35f;
    const bool adWaits = title.remainingADTimePanel && title.remainingADTimePanel->activeSelf();
    // The tap comes last in the condition: if no spot on the button can be reached, the bot goes
    // on to the other extras in the same frame.
    if (!adWaits && view.adOverlay && Chance(0.55f * extra) && hands.Tap(title.watchADButton)) {
        ++extrasThisVisit;
        Think(0.5f, 1.0f);
        return;
    }
    // Options, leaderboard, share: each grows likelier with every visit that passed it by, so none is
    // forgotten for long, and is done once in a while rather than every time.
    engine::ui::Button* extras[] = {title.optionButton, title.leaderboardButton, title.shareButton};
    // Leaving out the last entry keeps the share button alone in a window. The order of the
    // buttons must match that of visitsWithout.
    const int offered = settings.sandboxed ? 3 : 2;
    for (int i = 0; i < offered; ++i) {
        const size_t k = static_cast<size_t>(i);
        // One visit gives 0.04 + 0.06 = 0.10; eight give 0.52, held at 0.5. After an extra in the
        // same visit that falls to 0.5 * 0.35 = 0.175.
        if (!Chance(std::min(0.04f + 0.06f * static_cast<float>(visitsWithout[k]), 0.5f) * extra)) continue;
        if (!hands.Tap(extras[k])) continue;
        visitsWithout[k] = 0;
        ++extrasThisVisit;
        Think(0.8f, 2.0f);
        return;
    }
    // A key is pressed only while the start button can be used, as it has no hit test of its own.
    // Of the key presses, half are Return and a quarter each Space and the gamepad's A.
    if (!Chance(0.25f) || !title.startButton->IsInteractable())
        hands.Tap(title.startButton);
    else
        hands.Key(Chance(0.5f) ? Key::Return : Chance(0.5f) ? Key::Space : Key::GamepadA);
    Think(0.5f, 1.0f);
}

void AutoPlayer::OnTutorial() {
    auto* tutorial = dynamic_cast<TutorialPopupUI*>(view.topPopup());
    // With another popup on top, or none, the bot does nothing and looks again on the next frame.
    if (!tutorial) return;
    if (tutorialTaps > 0) {
        --tutorialTaps;
        hands.Tap(tutorial->dontShowNeverTutorialToggle);
        Think(0.4f, 1.2f);
        return;
    }
    if (Chance(0.7f))
        hands.Tap(tutorial->gameStartButton);
    else
        hands.Key(Chance(0.5f) ? Key::Return : Key::Space);
    Think(0.5f, 1.0f);
}

void AutoPlayer::OnOptions() {
    auto* options = dynamic_cast<OptionPopupUI*>(view.topPopup());
    if (!options) return;
    if (soundTaps > 0) {
        --soundTaps;
        // The pair is looked at afresh for each tap, so the second of two taps goes to whichever
        // button shows by then.
        hands.Tap(Shown(options->soundOnButton, options->soundOffButton));
        Think(0.4f, 1.0f);
        return;
    }
    if (tutorialTaps > 0) {
        --tutorialTaps;
        hands.Tap(Shown(options->tutorialOnButton, options->tutorialOffButton));
        Think(0.4f, 1.0f);
        return;
    }
    if (Chance(0.7f))
        hands.Tap(options->exitButton);
    else
        hands.Key(Key::Escape);
    Think(0.5f, 1.0f);
}

void AutoPlayer::OnScore() {
    auto* score = dynamic_cast<InGameScorePopupUI*>(view.topPopup());
    if (!score) return;
    if (shareFirst) {
        shareFirst = false;
        hands.Tap(score->shareButton);
        Think(0.8f, 2.0f);
        return;
    }
    // Works out to 0.65 * 0.7 = 45.5% retry by tap, 19.5% retry by key and 35% back to the title.
    if (Chance(0.65f)) {
        if (Chance(0.7f))
            hands.Tap(score->retryButton);
        else
            hands.Key(Chance(0.5f) ? Key::Return : Key::GamepadA);
    } else {
        hands.Tap(score->moveToTitleButton);
    }
    Think(0.5f, 1.0f);
}

void AutoPlayer::OnPause() {
    auto* pause = dynamic_cast<InGamePausePopupUI*>(view.topPopup());
    if (!pause) return;
    if (focusAway) {
        // The window comes back first; the round stays paused until the player resumes it.
        focusAway = false;
        hands.Focus(true);
        Think(0.5f, 1.5f);
        return;
    }
    static constexpr Key resumeKeys[] = {Key::Escape, Key::P, Key::Return, Key::Space, Key::GamepadStart};
    if (Chance(0.55f))
        hands.Tap(pause->resumeButton);
    else
        hands.Key(resumeKeys[random.Range(0, 4)]);
    Think(0.5f, 1.0f);
}

void AutoPlayer::OnAdvertisement() {
    HouseAdPackage* package = view.adOverlay ? view.adOverlay->package : nullptr;
    if (!package || !package->showing()) return;
    const HouseAdPackage::Showing& ad = *package->showing();
    const bool rewarded = ad.kind == HouseAdPackage::Kind::Rewarded;
    // A rewarded advertisement is either watched down to zero or left skipAfter seconds (2 to 6)
    // after it came to the front. Other kinds wait until the package lets them be closed.
    const bool ready =
        rewarded ? (watchWhole ? ad.remaining <= 0 : clock - frontSince >= skipAfter) : package->canClose();
    if (!ready) return;
    // Closing takes two calls: the first only starts the wait, and the next one, after Decide has
    // counted it down, presses the button or key.
    if (!closeWait) {  // it may be closed now: a moment before the finger gets there
        closeWait = true;
        Think(0.3f, 1.5f);
        return;
    }
    const int way = random.Range(0, 9);
    if (way < 7)
        hands.Tap(view.adOverlay->closeButton());
    else
        hands.Key(way < 9 ? Key::Escape : Key::GamepadB);
    if (rewarded && watchWhole) ++rewardCount;
    Think(0.5f, 1.0f);
}

void AutoPlayer::OnLeaderboard() {
    LeaderboardScreen& board = *view.leaderboard;
    if (tabFirst) {
        tabFirst = false;
        hands.Tap(board.tabButton(static_cast<LeaderboardTimeScope>(random.Range(0, 2))));
        Think(1.0f, 2.5f);
        return;
    }
    const int way = random.Range(0, 9);
    if (way < 6)
        hands.Tap(board.closeButton());
    else
        hands.Key(way < 9 ? Key::Escape : Key::GamepadB);
    Think(0.5f, 1.0f);
}

void AutoPlayer::OnRound(float dt) {
    InGame& game = *view.inGame;
    if (pausedByT) {
        // Paused with T, which shows no popup: T again after a moment.
        if (!game.isPause) {
            pausedByT = false;
        } else if ((thinking -= dt) <= 0) {
            hands.Key(Key::T);
            pausedByT = false;
        }
        return;
    }
    if (!game.isRunning() || view.board->isFallingPenguin) return;
    pilot.Play(dt);
    // Keeps pauses and exits away from the pilot's own actions and out of the first 120 frames of
    // a round.
    if (hands.framesSinceAction() < 10 || pilot.roundFrames() < 120) return;
    // Scaling by dt makes the rate independent of the frame rate: at 60 frames a second the chance
    // is 1 in 14400 per frame, about once in 240 seconds of eligible play.
    if (Chance(dt / PauseEvery)) {
        const int way = random.Range(0, 19);
        if (way < 8) {
            hands.Tap(view.hud->pauseButton);
        } else if (way < 13) {
            static constexpr Key pauseKeys[] = {Key::Escape, Key::P, Key::GamepadStart};
            hands.Key(pauseKeys[random.Range(0, 2)]);
        } else if (way < 16) {
            hands.Key(Key::T);
            pausedByT = true;
            Think(1.0f, 4.0f);
        } else {
            // The player looks away: the window loses the focus, which pauses the round.
            hands.Focus(false);
            // OnPause reads this and gives the focus back before it tries to resume.
            focusAway = true;
        }
    } else if (Chance(dt / LeaveEvery)) {
        hands.Tap(view.hud->exitButton);
    }
}

void AutoPlayer::Progress() {
    if (clock < nextProgress) return;
    // Steps from the last mark and not from the clock, so the lines stay on whole hours without
    // drifting.
    nextProgress += 3600;
    engine::Log::Info(
        engine::Format("[AutoPlayer]{0} played: {1} rounds, best score {2}, {3} rewarded "
                       "advertisements watched",
                       Clock(clock), roundCount, bestScore, rewardCount));
}

bool AutoPlayer::Finish() {
    // The quit line has to be written before the recorder is closed below. A failed close still
    // lets the summary be logged.
    hands.Quit();
    bool ok = true;
    if (recorder.isOpen() && !recorder.Close()) {
        engine::Log::Error("[AutoPlayer]Cannot write the recording " + settings.record + ": " +
                           recorder.failure());
        ok = false;
    }
    engine::Log::Info(
        engine::Format("[AutoPlayer]Played {0} rounds in {1}: best score {2}, {3} rewarded "
                       "advertisements watched, {4} taps and keys",
                       roundCount, Clock(clock), bestScore, rewardCount, hands.actionsPlayed()));
    return ok;
}
