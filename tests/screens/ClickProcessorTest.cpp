/*
 * Drives a ClickProcessor with queued pointer events and checks which gestures it raises, in which
 * order and where. Two clocks matter: holding is counted in game time, which Frame steps, while
 * the gap between pointer-downs follows the wall clock, which the fixture supplies and a test can
 * push ahead by changing now. Listeners write each gesture into events, and Take hands that list
 * over and empties it, so a check sees only what happened since the previous Take.
 */
#include "screens/ClickProcessor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/UtcClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"

using engine::InputEvent;

namespace {
constexpr std::int64_t Start = 639336240000000000LL;
constexpr std::int64_t Millisecond = 10000;
}  // namespace

// One frame is 1/60 s of game time; the wall clock moves by the same amount each frame unless a test
// jumps it. Every gesture is written down as "Name@x,y" (y measured from the bottom of the 540 × 960
// window).
class ClickProcessorTest : public ::testing::Test {
  protected:
    // The shared time, input, screen and clock state is set before the processor is created, so
    // that nothing from an earlier test reaches it.
    ClickProcessorTest() {
        engine::Time::Reset();
        engine::Input::Reset();
        engine::Screen::SetSize(540, 960);
        UtcClock::SetSource([this] { return now; });
        processor = scene.CreateObject("ClickProcessor")->AddComponent<ClickProcessor>();
        Listen(processor->PressEvt, "Press");
        Listen(processor->DragEvt, "Drag");
        Listen(processor->DoubleClickEvt, "Double");
        Listen(processor->ClickEvt, "Click");
        Listen(processor->UpEvt, "Up");
    }
    // The clock source captures this, so it has to be taken out before the fixture is gone.
    ~ClickProcessorTest() override {
        UtcClock::SetSource({});
        engine::Input::Reset();
    }
    // Input y runs from the top and the gesture's y from the bottom: the default 860 is reported
    // as 960 - 860 = 100.
    void Listen(engine::Event<engine::Vector3>& evt, std::string name) {
        evt.Add(this, [this, name](engine::Vector3 p) {
            events.push_back(name + "@" + std::to_string(static_cast<int>(p.x)) + "," +
                             std::to_string(static_cast<int>(p.y)));
        });
    }
    void Frame(InputEvent::Type type, float x = 100, float y = 860) {
        InputEvent e;
        e.type = type;
        e.x = x;
        e.y = y;
        engine::Input::Queue(e);
        Frame();
    }
    // The wall clock moves first, so the step already sees the new time, 166,670 units of 100 ns
    // later.
    void Frame() {
        now += 16667 * 10;  // 1/60 s
        scene.Step(1 / 60.0f);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // A quick tap: down in one frame, up in the next.
    void Tap(float x = 100, float y = 860) {
        Frame(InputEvent::Type::PointerDown, x, y);
        Frame(InputEvent::Type::PointerUp, x, y);
    }
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(events);
        return out;
    }

    std::int64_t now = Start;
    engine::Scene scene;
    ClickProcessor* processor = nullptr;
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

// With no earlier tap the click waits for the release. The next pointer-down comes 500 ms and two
// frames after the first, about 533 ms, which is too late for a double click, and clicks at once.
TEST_F(ClickProcessorTest, TheFirstTapClicksAtItsReleaseLaterOnesAtTheirPointerDown) {
    Tap();
    EXPECT_EQ(Take(), (Events{"Click@100,100", "Up@100,100"}));
    now += 500 * Millisecond;
    Frame(InputEvent::Type::PointerDown, 200, 460);
    EXPECT_EQ(Take(), (Events{"Click@200,500"}));
    Frame(InputEvent::Type::PointerUp, 200, 460);
    EXPECT_EQ(Take(), (Events{"Up@200,500"}));
    EXPECT_FALSE(processor->isProcClick) << "cleared at the release";
}

// Between two pointer-downs lie two frames besides the jump: 100 ms makes about 133 ms, a double
// click, and 400 ms makes about 433 ms, a plain click.
TEST_F(ClickProcessorTest, QuickPointerDownsAreDoubleClicksEachMeasuredAgainstThePreviousOne) {
    Tap();
    Take();
    now += 100 * Millisecond;
    Tap();
    EXPECT_EQ(Take(), (Events{"Double@100,100", "Up@100,100"}));
    now += 100 * Millisecond;
    Tap();
    EXPECT_EQ(Take(), (Events{"Double@100,100", "Up@100,100"}))
        << "a third quick tap is a double click again";
    now += 400 * Millisecond;  // 0.4 s and a little more since the last pointer-down: a click again
    Tap();
    EXPECT_EQ(Take(), (Events{"Click@100,100", "Up@100,100"}));
}

TEST_F(ClickProcessorTest, HoldingRaisesPressWithTheFirstDragThenDragsOnlyWhenMoving) {
    Frame(InputEvent::Type::PointerDown);
    // The pointer-down frame counts as the first one held, so 28 more make 29, just short of the
    // press.
    Frames(28);
    EXPECT_TRUE(Take().empty());
    Frame();  // the 30th frame held: half a second of game time
    EXPECT_EQ(Take(), (Events{"Press@100,100", "Drag@100,100"}));
    Frames(5);
    EXPECT_TRUE(Take().empty()) << "still: no drag";
    Frame(InputEvent::Type::PointerMove, 150, 860);
    Frame(InputEvent::Type::PointerMove, 150, 800);
    Frame();
    EXPECT_EQ(Take(), (Events{"Drag@150,100", "Drag@150,160"}));
    Frame(InputEvent::Type::PointerUp, 150, 800);
    EXPECT_EQ(Take(), (Events{"Up@150,160"})) << "a long first press is no click";
    EXPECT_EQ(processor->prevDragPosition, engine::Vector3(-1, -1, -1));
    EXPECT_EQ(processor->pressTime, 0);
}

TEST_F(ClickProcessorTest, ALaterHeldTapClicksAtOnceAndPressesHalfASecondLater) {
    Tap();
    Take();
    now += 1000 * Millisecond;
    Frame(InputEvent::Type::PointerDown);
    EXPECT_EQ(Take(), (Events{"Click@100,100"}));
    Frames(29);
    EXPECT_EQ(Take(), (Events{"Press@100,100", "Drag@100,100"}));
    Frame(InputEvent::Type::PointerUp);
    EXPECT_EQ(Take(), (Events{"Up@100,100"}));
}

TEST_F(ClickProcessorTest, AShortHoldNeverPressesOrDragsHoweverFarItMoves) {
    Frame(InputEvent::Type::PointerDown);
    // Down plus 20 moves is 21 frames, about 350 ms, still under the half second. The click is
    // reported where the pointer was let go, x 300, not where it went down.
    for (int i = 0; i < 20; ++i) Frame(InputEvent::Type::PointerMove, 100 + 10.0f * i, 860);
    Frame(InputEvent::Type::PointerUp, 300, 860);
    EXPECT_EQ(Take(), (Events{"Click@300,100", "Up@300,100"}));
}

TEST_F(ClickProcessorTest, FlagsAreSetEvenWithoutSubscribers) {
    // The fixture listens to the first processor, so it is replaced by one that nobody listens to.
    // The empty events list at the end also shows that the old one has gone quiet.
    scene.Destroy(processor->gameObject());
    processor = scene.CreateObject("Quiet")->AddComponent<ClickProcessor>();
    Tap();
    now += 100 * Millisecond;
    Frame(InputEvent::Type::PointerDown);
    EXPECT_TRUE(processor->isProcDoubleClick);
    EXPECT_GT(processor->lastDownTimeB, 0);
    EXPECT_TRUE(events.empty());
}
