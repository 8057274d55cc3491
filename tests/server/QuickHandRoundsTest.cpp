// Rounds played the way a quick hand plays them, each played again from its record to its score: taps
// in the very frames after the start (a start button tapped, or retry pressed with a key), a skill's key in
// the frame the round starts in, a pause by key and one by the window losing the focus, a window of
// another shape.
#include <gtest/gtest.h>

#include "control/RoundRecorder.h"
#include "scenarios/GameFixture.h"
#include "server/replay/RoundReplay.h"

namespace {

class QuickHandRounds : public GameFixture {
  protected:
    const RoundRecorder* Recorder() const { return scene->FindObjectOfType<RoundRecorder>(); }
    // Plays on with the bot's turns, and the Shield's key now and then, until the round ends; the round
    // the recorder kept.
    RoundRecord PlayOut() {
        const int before = Recorder()->roundsRecorded();
        bot = true;
        int frames = 0;
        EXPECT_TRUE(Until(
            [&] {
                if (++frames % 180 == 0) {
                    engine::Input::Queue({engine::InputEvent::Type::KeyDown, engine::Key::Num3});
                    engine::Input::Queue({engine::InputEvent::Type::KeyUp, engine::Key::Num3});
                }
                return Recorder()->roundsRecorded() > before;
            },
            600));
        bot = false;
        return Recorder()->lastRound();
    }
    void Playfield(int frames) {
        for (int i = 0; i < frames; ++i) TapAt({150.0f + 40 * i, 420});
    }
    static void ExpectPlaysAgain(const RoundRecord& round, const char* what) {
        SCOPED_TRACE(what);
        ReplayOutcome out = RoundReplay::Play(round, round.coins);
        EXPECT_EQ(out.verdict, ReplayOutcome::Verdict::Played) << out.detail;
        EXPECT_EQ(out.score, round.score);
        EXPECT_EQ(out.endFrame, round.frames - 1);
    }
};

}  // namespace

TEST_F(QuickHandRounds, PlayAgainToTheirScores) {
    Launch();
    Tap(title->startButton);
    Tap(tutorial->gameStartButton);  // a tap start, through the tutorial
    Playfield(3);                    // taps from the round's second frame on
    RoundRecord first = PlayOut();
    EXPECT_EQ(first.start, RoundRecord::Start::Tap);
    ExpectPlaysAgain(first, "a tap start and taps right after it");

    SettlePopups();
    Key(engine::Key::Return);  // retry by key: a key start
    Playfield(2);
    Key(engine::Key::Escape);  // pause by key, and again to resume
    Seconds(0.5f);
    Key(engine::Key::Escape);
    RoundRecord second = PlayOut();
    EXPECT_EQ(second.start, RoundRecord::Start::Key);
    ExpectPlaysAgain(second, "a key start, taps and a pause by key");

    // Retry tapped with the Speed key pressed in the same frame; later the window loses the focus.
    SettlePopups();
    const engine::Vector2 retry = WindowPoint(score->retryButton);
    Queue(engine::InputEvent::Type::PointerMove, retry);
    Queue(engine::InputEvent::Type::PointerDown, retry);
    Frame();
    Queue(engine::InputEvent::Type::PointerUp, retry);
    engine::Input::Queue({engine::InputEvent::Type::KeyDown, engine::Key::Num1});
    Frame();
    engine::Input::Queue({engine::InputEvent::Type::KeyUp, engine::Key::Num1});
    Seconds(1);
    engine::Input::Queue({engine::InputEvent::Type::FocusLost});
    Seconds(1);
    engine::Input::Queue({engine::InputEvent::Type::FocusGained});
    Tap(pause->resumeButton);
    RoundRecord third = PlayOut();
    EXPECT_EQ(third.start, RoundRecord::Start::Tap);
    EXPECT_LT(third.coins, second.coins + 10) << "the Speed key bought its skill in the round's first frame";
    ExpectPlaysAgain(third, "a tap start with a key in its frame, and a pause by the focus");

    // A wider window, resized mid-round.
    SettlePopups();
    engine::Screen::SetSize(1280, 720);
    Tap(score->retryButton);
    Playfield(2);
    engine::Screen::SetSize(800, 1200);
    Playfield(2);
    RoundRecord fourth = PlayOut();
    ExpectPlaysAgain(fourth, "a window of another shape, resized during the round");
}
