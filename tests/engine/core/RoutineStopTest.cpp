#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
constexpr float Dt = 0.125f;

// What a wait's condition does to its own routine's behaviour while it is asked.
enum class Stop { All, One, Deactivate, Destroy };

struct Waiter;
void Apply(Stop how, Waiter& w);

// A wait object that stops its own routine's behaviour when asked, then still looks at its own state:
// the frame it lives in must outlast the call.
struct StoppingWait {
    Waiter* waiter;
    Stop how;
    int* asks;
    bool KeepWaiting() {
        Apply(how, *waiter);
        ++*asks;  // in the routine's frame: freed memory if the stop did not wait
        return false;
    }
};

struct Waiter : Behaviour {
    std::vector<std::string> log;
    RoutineHandle self;
    Routine Frames(std::string label, int n) {
        for (int i = 0; i < n; ++i) {
            log.push_back(label + std::to_string(i));
            co_await NextFrame{};
        }
        log.push_back(label + " end");
    }
    Routine StopsItselfInItsStep() {
        co_await NextFrame{};
        StopRoutine(self);
        log.push_back("rest of the step");
        co_await NextFrame{};
        log.push_back("never");
    }
    // Both keep a block of scratch in their frames, too large for the frame pool: the frame comes from
    // the heap, where ASan sees a touch after it was freed on any build.
    Routine PredicateStops(Stop how, int* asks) {
        std::array<char, 2200> scratch{};
        co_await WaitUntil{[this, how, asks] {
            Apply(how, *this);
            ++*asks;  // the predicate lives in the frame too
            return true;
        }};
        log.push_back("resumed after the stop" + std::string(scratch.data(), 0));
    }
    Routine WaitObjectStops(Stop how, int* asks) {
        std::array<char, 2200> scratch{};
        co_await StoppingWait{this, how, asks};
        log.push_back("resumed after the stop" + std::string(scratch.data(), 0));
    }
};

void Apply(Stop how, Waiter& w) {
    switch (how) {
        case Stop::All:
            w.StopAllRoutines();
            break;
        case Stop::One:
            w.StopRoutine(w.self);
            break;
        case Stop::Deactivate:
            w.gameObject()->SetActive(false);
            break;
        case Stop::Destroy:
            w.scene()->Destroy(w.gameObject());
            break;
    }
}

class RoutineStopTest : public ::testing::Test {
  protected:
    void SetUp() override { Time::Reset(); }
    Waiter* Make(const std::string& name) { return scene.CreateObject(name)->AddComponent<Waiter>(); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) scene.Step(Dt);
    }
    Scene scene;
};
}  // namespace

// A wait's condition that stops its own routine (or switches off or destroys its object) is asked to the
// end in a frame that still lives; the routine ends there and never resumes.
TEST_F(RoutineStopTest, AConditionThatStopsItsOwnRoutineEndsItAfterTheAskNotDuringIt) {
    const struct {
        const char* name;
        Stop how;
        bool waitObject;
    } cases[] = {
        {"predicate stops all", Stop::All, false},           {"predicate stops itself", Stop::One, false},
        {"predicate deactivates", Stop::Deactivate, false},  {"predicate destroys", Stop::Destroy, false},
        {"wait object stops all", Stop::All, true},          {"wait object stops itself", Stop::One, true},
        {"wait object deactivates", Stop::Deactivate, true}, {"wait object destroys", Stop::Destroy, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Waiter* w = Make(c.name);
        int asks = 0;
        w->self = w->StartRoutine(c.waitObject ? w->WaitObjectStops(c.how, &asks)
                                               : w->PredicateStops(c.how, &asks));
        Steps(3);
        EXPECT_EQ(asks, 1);
        EXPECT_EQ(scene.routines().count(), 0);
        if (c.how != Stop::Destroy) {
            EXPECT_TRUE(w->log.empty());
            EXPECT_FALSE(w->self.IsRunning());
        }
    }
}

// One routine stopped by its handle; the others of the behaviour go on. A handle that has ended, that
// belongs to another behaviour or that names nothing stops nothing.
TEST_F(RoutineStopTest, StopRoutineEndsThatRoutineOnly) {
    Waiter* w = Make("w");
    Waiter* other = Make("other");
    RoutineHandle a = w->StartRoutine(w->Frames("a", 5));
    RoutineHandle b = w->StartRoutine(w->Frames("b", 5));
    RoutineHandle o = other->StartRoutine(other->Frames("o", 2));
    RoutineHandle quick = w->StartRoutine(w->Frames("q", 0));
    Steps(1);
    w->StopRoutine(a);
    w->StopRoutine(o);      // not w's
    w->StopRoutine(quick);  // already over
    w->StopRoutine({});
    EXPECT_FALSE(a.IsRunning());
    EXPECT_TRUE(b.IsRunning());
    EXPECT_TRUE(o.IsRunning());
    Steps(5);
    EXPECT_EQ(w->log, (std::vector<std::string>{"a0", "b0", "q end", "a1", "b1", "b2", "b3", "b4", "b end"}));
    EXPECT_EQ(other->log.back(), "o end");
}

// Stopped from inside its own step, a routine runs to its next suspension and no further, as StopAll.
TEST_F(RoutineStopTest, StopRoutineFromItsOwnStepEndsItAtTheNextSuspension) {
    Waiter* w = Make("w");
    w->self = w->StartRoutine(w->StopsItselfInItsStep());
    RoutineHandle b = w->StartRoutine(w->Frames("b", 3));
    Steps(4);
    EXPECT_EQ(w->log, (std::vector<std::string>{"b0", "rest of the step", "b1", "b2", "b end"}));
    EXPECT_FALSE(w->self.IsRunning());
    EXPECT_FALSE(b.IsRunning());
    EXPECT_EQ(scene.routines().count(), 0);
}
