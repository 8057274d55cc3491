/*
 * Runs coroutine routines on behaviours in a scene and checks in which frame each step happens.
 * StartRoutine runs a routine up to its first suspension at once; after that each scene step makes
 * one pass over the waiting routines. The actors write to a shared log, often with the frame
 * number, so the tests can compare exact order and timing. Stopping, joining and starting routines
 * in the middle of a pass are covered, as is the reuse of coroutine memory.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FramePool.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
constexpr float Dt = 0.125f;  // exact in binary

// Can be awaited because it has KeepWaiting, which is asked until it returns false. With left = 3
// the answers are true, true, false: three checks. The count goes through a pointer because a
// temporary awaited inside a routine is out of the test's reach.
struct Countdown {
    int left;
    int* checks;
    bool KeepWaiting() {
        ++*checks;
        return --left > 0;
    }
};

// Every routine notes label plus text, so "a0" is step 0 of actor a. The log pointer must be set
// before a routine runs, which Make takes care of.
struct Actor : Behaviour {
    std::vector<std::string>* log = nullptr;
    Actor* other = nullptr;
    std::string label;
    void Note(const std::string& s) { log->push_back(label + s); }

    // Notes 0 to n-1, one per frame, and "end" a frame after the last. With n = 0 it ends within
    // its first step without suspending.
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Note(std::to_string(i));
            co_await NextFrame{};
        }
        Note("end");
    }
    // Stopping cannot cut off code that is already running, so the second note is still written.
    // The routine ends at the co_await and never gets past it.
    Routine StopsItself() {
        Note("before");
        StopAllRoutines();
        Note("still in the step");
        co_await NextFrame{};
        Note("never");
    }
    Routine StopsOther() {
        co_await NextFrame{};
        other->StopAllRoutines();
        Note("stopped other");
    }
    Routine StartsAnother() {
        co_await NextFrame{};
        StartRoutine(Frames(2));
        Note("started");
    }
    Routine WaitsFor(int frames) {
        // The inner routine's first step runs inside StartRoutine, before this routine waits. If
        // the inner one is already finished by then, execution carries on without suspending.
        co_await StartRoutine(Frames(frames));
        Note("joined at frame " + std::to_string(Time::frameCount()));
    }
    Routine WaitsOn(RoutineHandle target) {
        co_await target;
        Note("woke at frame " + std::to_string(Time::frameCount()));
    }
    Routine ZeroSeconds() {
        co_await Seconds{0};
        Note("zero at frame " + std::to_string(Time::frameCount()));
    }
    // The awaited temporary lives in the coroutine frame across suspensions, so its countdown
    // keeps its state between checks.
    Routine PollsTemporary(int* checks) {
        co_await Countdown{3, checks};
        Note("polled at frame " + std::to_string(Time::frameCount()));
    }
    // Holds only a reference, so the caller's Countdown must outlive the routine.
    Routine PollsLvalue(Countdown& c) {
        co_await c;
        Note("lvalue at frame " + std::to_string(Time::frameCount()));
    }
    Routine Until(bool* flag, int* asks) {
        // Copies the two pointers, not what they point to, so a later change of the flag is seen.
        co_await WaitUntil{[=] {
            ++*asks;
            return *flag;
        }};
        Note("until at frame " + std::to_string(Time::frameCount()));
    }
};

class RoutineTest : public ::testing::Test {
  protected:
    // Time is static, and the frame numbers in the expected logs count from this reset.
    void SetUp() override { Time::Reset(); }
    Actor* Make(const std::string& label) {
        auto* a = scene.CreateObject(label)->AddComponent<Actor>();
        a->log = &log;
        a->label = label;
        return a;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) scene.Step(Dt);
    }
    Scene scene;
    std::vector<std::string> log;
};
}  // namespace

TEST_F(RoutineTest, StopFromInsideItsOwnStepEndsAtTheNextSuspension) {
    Actor* a = Make("a");
    a->StartRoutine(a->StopsItself());
    EXPECT_EQ(log, (std::vector<std::string>{"abefore", "astill in the step"}));
    // Already zero when StartRoutine returns, with no scene step needed to clear the routine away.
    EXPECT_EQ(a->runningRoutineCount(), 0);
    Steps(2);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(scene.routines().count(), 0);
}

TEST_F(RoutineTest, StoppingAnotherBehaviourFromARoutineSkipsItsTurnInThePass) {
    Actor* a = Make("a");
    Actor* b = Make("b");
    a->other = b;
    // Suspends before noting anything, so b0 comes first. In frame 1 this routine has its turn
    // before b's and stops it, so b1 is never written.
    a->StartRoutine(a->StopsOther());
    b->StartRoutine(b->Frames(5));  // after a's routine in the pass
    EXPECT_EQ(log, (std::vector<std::string>{"b0"}));
    Steps(2);
    EXPECT_EQ(log, (std::vector<std::string>{"b0", "astopped other"}));
    EXPECT_EQ(scene.routines().count(), 0);
}

TEST_F(RoutineTest, RoutineStartedDuringThePassIsNotResumedInThatPass) {
    Actor* a = Make("a");
    // In frame 1 the new routine's first step runs within StartRoutine, giving a0 before
    // "started". Had the same pass resumed it as well, a1 would show up a frame early.
    a->StartRoutine(a->StartsAnother());
    Steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "astarted"}));
    Steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "astarted", "a1"}));
    Steps(1);
    EXPECT_EQ(log.back(), "aend");
}

TEST_F(RoutineTest, WaitingOnARoutineResumesInTheFrameItEnds) {
    Actor* a = Make("a");
    a->StartRoutine(a->WaitsFor(2));  // the inner one ends in frame 2
    // One step more than needed, so a late wake-up would read frame 3, not 2. It also leaves the
    // frame count at 3 for the next part.
    Steps(3);
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "a1", "aend", "ajoined at frame 2"}));
    log.clear();
    a->StartRoutine(a->WaitsFor(0));  // ends in its first step: no wait at all
    EXPECT_EQ(log, (std::vector<std::string>{"aend", "ajoined at frame 3"}));
}

TEST_F(RoutineTest, EveryWaiterOfARoutineWakesInTheFrameItEndsUnlessStopped) {
    Actor* worker = Make("w");
    Actor* a = Make("a");
    Actor* b = Make("b");
    // The first round stops b while it waits on the job, which must neither wake b nor keep a from
    // waking. The second round lets both waiters wake, in the order they began to wait.
    for (int round = 0; round < 2; ++round) {
        log.clear();
        RoutineHandle job = worker->StartRoutine(worker->Frames(2));
        a->StartRoutine(a->WaitsOn(job));
        b->StartRoutine(b->WaitsOn(job));
        if (round == 0) b->StopAllRoutines();
        Steps(2);
        std::string frame = std::to_string(Time::frameCount());
        std::vector<std::string> expected{"w0", "w1", "wend", "awoke at frame " + frame};
        if (round == 1) expected.push_back("bwoke at frame " + frame);
        EXPECT_EQ(log, expected) << "round " << round;
    }
    // Still woken at once (not a frame late) when the waiter comes before its routine in the pass.
    log.clear();
    // The outer routine was started first and comes earlier in the pass than the inner one it
    // waits for. It must still resume in that same pass, once the inner one ends.
    a->StartRoutine(a->WaitsFor(1));
    Steps(1);
    EXPECT_EQ(log.back(), "ajoined at frame " + std::to_string(Time::frameCount()));
    EXPECT_EQ(scene.routines().count(), 0);
}

TEST_F(RoutineTest, WaitsCountFromTheNextFrameAndAreAskedOncePerFrame) {
    Actor* a = Make("a");
    int tempChecks = 0, lvalueChecks = 0, asks = 0;
    bool flag = false;
    // With left = 2 it is asked in frames 1 and 2 and then lets the routine go on. It is a local
    // that outlives the steps below, as PollsLvalue requires.
    Countdown kept{2, &lvalueChecks};
    a->StartRoutine(a->ZeroSeconds());
    a->StartRoutine(a->PollsTemporary(&tempChecks));
    a->StartRoutine(a->PollsLvalue(kept));
    a->StartRoutine(a->Until(&flag, &asks));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(tempChecks + lvalueChecks + asks, 0);  // nothing asked in the frame they suspended
    // The flag is still false in frames 1 to 4 and true in frame 5, which makes five asks. The
    // sixth step shows that a finished wait is not asked again.
    Steps(4);
    flag = true;
    Steps(2);
    EXPECT_EQ(log, (std::vector<std::string>{"azero at frame 1", "alvalue at frame 2", "apolled at frame 3",
                                             "auntil at frame 5"}));
    EXPECT_EQ(tempChecks, 3);
    EXPECT_EQ(lvalueChecks, 2);
    EXPECT_EQ(asks, 5);
}

TEST_F(RoutineTest, SecondsCountScaledTime) {
    struct Timer : Behaviour {
        std::int64_t doneAt = -1;
        Routine Run() {
            co_await Seconds{0.5f};
            doneAt = Time::frameCount();
        }
    };
    auto* t = scene.CreateObject("t")->AddComponent<Timer>();
    // Each frame counts as 0.0625 s, which is exact in binary, so eight frames give exactly 0.5
    // and no rounding can add a ninth.
    Time::SetTimeScale(0.5f);
    t->StartRoutine(t->Run());
    Steps(9);
    EXPECT_EQ(t->doneAt, 8);  // 8 frames of 0.125 s at half speed make 0.5 s
}

TEST_F(RoutineTest, InactiveObjectStartsNothingAndDestroyStopsRoutines) {
    Actor* a = Make("a");
    a->gameObject()->SetActive(false);
    LogCapture capture;
    // Calling Frames only creates the coroutine; its body runs when it is started. As the start is
    // refused, the log stays empty and the returned handle is not valid.
    RoutineHandle h = a->StartRoutine(a->Frames(3));
    EXPECT_FALSE(h.valid());
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(capture.Contains("[Behaviour]StartRoutine(). Object is not active : a"));

    Actor* b = Make("b");
    b->StartRoutine(b->Frames(3));
    // The step that wrote b0 ran before this; nothing more may be written once the object is
    // destroyed.
    scene.Destroy(b->gameObject());
    Steps(2);
    EXPECT_EQ(log, (std::vector<std::string>{"b0"}));
    EXPECT_EQ(scene.routines().count(), 0);
}

TEST_F(RoutineTest, FramesComeFromThePoolOnceWarm) {
    Actor* a = Make("a");
    // Every round has 50 outer and 50 inner routines suspended at the same time, and two steps
    // finish them all. Equal rounds need equal memory, so after the first one the pool can serve
    // every frame without going to the heap.
    auto round = [&] {
        for (int i = 0; i < 50; ++i) a->StartRoutine(a->WaitsFor(1));
        Steps(2);
        log.clear();
    };
    round();
    std::uint64_t warm = FramePool::heapAllocations();
    for (int i = 0; i < 5; ++i) round();
    EXPECT_EQ(FramePool::heapAllocations(), warm);
    EXPECT_EQ(scene.routines().count(), 0);
}
