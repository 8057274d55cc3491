/*
 * Walks through the basic life of a routine: the first step at once, then a wait of one frame, a
 * wait in seconds, and a join on an inner routine. Runner appends a number at each point reached,
 * so the contents of the vector show how far both routines have come.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
struct Runner : Behaviour {
    std::vector<int> steps;
    Routine Count() {
        steps.push_back(1);
        co_await NextFrame{};
        steps.push_back(2);
        co_await Seconds{0.05f};
        steps.push_back(3);
    }
    Routine Outer() {
        steps.push_back(10);
        co_await StartRoutine(Count());
        steps.push_back(11);
    }
};
}  // namespace

TEST(RoutineSmoke, FirstStepAtOnceThenOneFrameThenSeconds) {
    Time::Reset();
    Scene scene;
    auto* r = scene.CreateObject("r")->AddComponent<Runner>();
    r->StartRoutine(r->Outer());
    EXPECT_EQ(r->steps, (std::vector<int>{10, 1}));
    // Count resumes here, adds 2 and begins its 0.05 s wait, which counts from the next frame on.
    scene.Step(1 / 60.0f);
    EXPECT_EQ(r->steps, (std::vector<int>{10, 1, 2}));
    scene.Step(1 / 60.0f);
    scene.Step(1 / 60.0f);
    EXPECT_EQ(r->steps.size(), 3u);
    // Count ends in this step, and Outer adds its 11 in the same one, not a frame later.
    scene.Step(1 / 60.0f);  // 3 frames = 0.05 s
    EXPECT_EQ(r->steps, (std::vector<int>{10, 1, 2, 3, 11}));
    EXPECT_EQ(scene.routines().count(), 0);
}

TEST(RoutineSmoke, DeactivationStopsRoutines) {
    Time::Reset();
    Scene scene;
    auto* go = scene.CreateObject("r");
    auto* r = go->AddComponent<Runner>();
    r->StartRoutine(r->Count());
    // Count is waiting for the next frame at this point. Two steps would take it to at least 2 if
    // it were still alive.
    go->SetActive(false);
    scene.Step(0.1f);
    scene.Step(0.1f);
    EXPECT_EQ(r->steps, (std::vector<int>{1}));
    EXPECT_EQ(scene.routines().count(), 0);
}
