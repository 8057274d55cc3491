#include "engine/app/ScriptPlayer.h"

#include <gtest/gtest.h>

#include "engine/app/InputScript.h"
#include "engine/core/Input.h"
#include "engine/core/Trace.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace {
std::vector<ScriptAction> Read(const char* text) {
    std::vector<ScriptAction> a;
    std::string error;
    EXPECT_TRUE(InputScript::Parse(text, a, error)) << error;
    return a;
}

struct ScriptPlayerTest : ::testing::Test {
    void SetUp() override {
        Input::Reset();
        Screen::SetSize(540, 960);
    }
    void TearDown() override {
        Input::Reset();
        Screen::SetSize(540, 960);
    }
    // One frame as the loop runs it: the script queues, then the frame takes the input.
    bool Frame(ScriptPlayer& p) {
        bool go = p.BeginFrame(1.0 / 60);
        Input::BeginFrame();
        return go;
    }
};
}  // namespace

TEST_F(ScriptPlayerTest, ClickIsDownInItsFrameAndUpInTheNext) {
    ScriptPlayer p(Read("0.05 click 100 200"));
    EXPECT_TRUE(Frame(p));  // 1/60
    EXPECT_TRUE(Frame(p));  // 2/60
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_TRUE(Frame(p));  // 3/60 = 0.05: due
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_EQ(Input::pointerPosition(), (Vector2{100, 200}));
    EXPECT_TRUE(Frame(p));
    EXPECT_FALSE(Input::GetPointer());
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_TRUE(p.finished());
}

TEST_F(ScriptPlayerTest, KeyIsPressedForOneFrameAndQuitEndsTheRun) {
    ScriptPlayer p(Read("0 key t\n0.1 quit\n0.2 key 1"));
    EXPECT_TRUE(Frame(p));
    EXPECT_TRUE(Input::GetKeyDown(Key::T));
    EXPECT_TRUE(Frame(p));
    EXPECT_TRUE(Input::GetKeyUp(Key::T));
    int frames = 2;
    while (Frame(p)) ++frames;
    EXPECT_EQ(frames, 5);  // the sixth frame (0.1 s) is the one that quits
    EXPECT_FALSE(Input::GetKeyDown(Key::Num1));
}

TEST_F(ScriptPlayerTest, PointsLandOnTheSameSpotOfALargerOrWiderWindow) {
    Screen::SetSize(1080, 1920);
    ScriptPlayer p(Read("0 down 270 480\n0.02 move 540 960"));
    Frame(p);
    EXPECT_EQ(Input::pointerPosition(), (Vector2{540, 960}));
    Screen::SetSize(1920, 960);  // pillarboxed: the view is 540 wide in the middle
    Frame(p);
    EXPECT_EQ(Input::pointerPosition(), (Vector2{690 + 540, 960}));
}

TEST_F(ScriptPlayerTest, TracesWhatItPlays) {
    std::string lines;
    Trace::CaptureTo(&lines);
    ScriptPlayer p(Read("0 click 1 2\n0 key space"));
    Frame(p);
    p.EndFrame();
    Trace::CaptureTo(nullptr);
    EXPECT_NE(lines.find("\"ev\":\"Script.Action\",\"line\":1,\"x\":1"), std::string::npos) << lines;
    EXPECT_NE(lines.find("\"line\":2,\"key\":\"space\""), std::string::npos) << lines;
}

// A window point taken back to the script's pixels lands where it came from, in any window shape.
TEST_F(ScriptPlayerTest, WindowPointsGoBackToTheScriptsPixels) {
    for (auto [w, h] :
         {std::pair{540.0f, 960.0f}, {1080.0f, 1920.0f}, {1920.0f, 960.0f}, {800.0f, 2000.0f}}) {
        Screen::SetSize(w, h);
        for (Vector2 p : {Vector2{0, 0}, Vector2{270, 480}, Vector2{539, 17}}) {
            Vector2 back = InputScript::FromWindow(InputScript::ToWindow(p));
            EXPECT_NEAR(back.x, p.x, 1e-3f) << w << "x" << h;
            EXPECT_NEAR(back.y, p.y, 1e-3f) << w << "x" << h;
        }
    }
}

// Actions added while it plays (a bot's) are played in the frame they fall due in, an action dated
// before the last one waits for it, and what has been played is let go.
TEST_F(ScriptPlayerTest, ActionsAddedWhilePlayingArePlayedThenForgotten) {
    ScriptPlayer p;
    ScriptAction key;
    key.type = ScriptAction::Type::Key;
    key.key = Key::Space;
    for (int round = 0; round < 1000; ++round) {
        key.time = p.clock() + 0.5 / 60;
        p.Add(key);
        ASSERT_TRUE(Frame(p));
        ASSERT_TRUE(Input::GetKeyDown(Key::Space)) << round;
        p.EndFrame();
        ASSERT_TRUE(Frame(p));  // the release
        p.EndFrame();
        ASSERT_TRUE(p.finished());
    }
    ScriptAction late = key, early = key;
    late.time = p.clock() + 1.5 / 60;
    early.time = 0;
    p.Add(late);
    p.Add(early);  // dated before `late`: played with it
    Frame(p);
    EXPECT_FALSE(Input::GetKeyDown(Key::Space));
    Frame(p);
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
}

// A recorded window's points go to today's window like the default window's, unchanged when today's
// window is the recorded one; a player that follows the window gives the screen the recorded size.
TEST_F(ScriptPlayerTest, ARecordedWindowPlaysItsPointsWhereTheyWere) {
    const char* script =
        "0 window 1080 1920\n0 down 1079.5 3.25\n0.02 window 2000 1000\n0.02 move 1000 500\n";
    {
        ScriptPlayer p(Read(script));
        Frame(p);
        EXPECT_EQ(Input::pointerPosition(), (Vector2{539.75f, 1.625f}));  // the same spot of a 540x960 view
        EXPECT_EQ(Screen::width(), 540);
    }
    Input::Reset();
    ScriptPlayer p(Read(script));
    p.FollowWindow(true);
    Frame(p);
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Input::pointerPosition(), (Vector2{1079.5f, 3.25f}));
    Frame(p);
    EXPECT_EQ(Screen::width(), 2000);
    EXPECT_EQ(Screen::height(), 1000);
    EXPECT_EQ(Input::pointerPosition(), (Vector2{1000, 500}));
}

TEST_F(ScriptPlayerTest, AKeysOwnChangesHoldItDownBetweenThem) {
    ScriptPlayer p(Read("0 keydown 2\n0.05 keyup 2\n"));
    Frame(p);
    EXPECT_TRUE(Input::GetKeyDown(Key::Num2));
    Frame(p);
    EXPECT_TRUE(Input::GetKey(Key::Num2));  // still held: no release of its own
    Frame(p);
    EXPECT_TRUE(Input::GetKeyUp(Key::Num2));
}
