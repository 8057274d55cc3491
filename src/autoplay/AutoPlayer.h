#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "autoplay/BotHands.h"
#include "autoplay/GameView.h"
#include "autoplay/RoundPilot.h"
#include "autoplay/ScriptRecorder.h"
#include "engine/app/FrameInput.h"
#include "engine/core/RandomStream.h"

namespace engine {
class Scene;
}

// --autoplay: a bot that plays the whole game as a player would, through the game's own input — taps
// where the buttons are drawn, keys, the window's focus — and nothing else. It waits out the splash,
// starts from the title screen, reads the tutorial, plays rounds it tries to survive (RoundPilot),
// retries or goes back to the title after a game over, and now and then opens the options, pauses, watches
// the rewarded advertisement, sits through the interstitials and looks at the leaderboard. It reads the
// scene to decide, with a human's pauses between taps. Its choices come from a random stream of its own,
// seeded from the run's seed, so the game's own draws are the same as in a run without it, and a seed
// gives the same session every time (--headless --fixed-dt). What it plays can be written as an input
// script (--record) that plays the same session again with --script.
class AutoPlayer : public engine::FrameInput {
  public:
    struct Settings {
        // Headless: the share buttons only reach a clipboard in memory, so they may be pressed. In a
        // window they would reach the player's own clipboard and are left alone, and the sound is never
        // left switched off.
        bool sandboxed = true;
        std::string record;  // the recording's file, or none
        double fixedDt = 0;  // for the recording's header
    };

    AutoPlayer(engine::Scene& scene, Settings settings);

    // Makes the recording's file; false with a one-line error when it cannot.
    bool Open(std::string& error);
    bool BeginFrame(double dt) override;
    void EndFrame() override;
    // After the run: the recording's last line and the summary in the log. False (with an error line)
    // when the recording could not be written whole.
    bool Finish();

    // Rounds lost so far (a round left by its exit button is not counted).
    int rounds() const { return roundCount; }
    int rewardsWatched() const { return rewardCount; }

  private:
    void Decide(float dt);
    void OnTitle();
    void OnTutorial();
    void OnOptions();
    void OnScore();
    void OnPause();
    void OnAdvertisement();
    void OnLeaderboard();
    void OnRound(float dt);
    void Think(float fromSeconds, float toSeconds);
    bool Chance(float p) { return random.Chance(p); }
    void Progress();

    Settings settings;
    GameView view;
    engine::RandomStream random;
    BotHands hands;
    RoundPilot pilot;
    ScriptRecorder recorder;
    bool seeded = false;
    double clock = 0;    // seconds of the run
    float thinking = 0;  // seconds before the next tap or key outside a round
    GameView::Front front = GameView::Front::Nothing;
    double frontSince = 0;  // when the front last changed
    bool stuckSaid = false;
    // What the bot has in mind for the screen in front of it.
    int soundTaps = 0, tutorialTaps = 0;
    bool shareFirst = false, tabFirst = false, watchWhole = true, closeWait = false;
    float skipAfter = 0;
    int extrasThisVisit = 0;
    std::array<int, 3> visitsWithout{};  // title visits since the options, leaderboard, share were opened
    bool pausedByT = false, focusAway = false;
    bool wasOver = false;
    // What it did, for the log.
    int roundCount = 0, rewardCount = 0, bestScore = 0;
    double nextProgress = 3600;
};
