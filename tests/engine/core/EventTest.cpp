#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Event;

namespace {
struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void OnHit(int v) { log->push_back(name + std::to_string(v)); }
};
}  // namespace

TEST(Event, CallsInOrderAddedAndRemovesByMemberOrKey) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    Event<int> evt;
    evt.Add(&a, &Listener::OnHit);
    evt.Add(&b, &Listener::OnHit);
    int key = 0;
    evt.Add(&key, [&](int v) { log.push_back("k" + std::to_string(v)); });
    evt.Raise(1);
    evt.Remove(&a, &Listener::OnHit);
    evt.Remove(&key);
    evt.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "k1", "b2"}));
}

TEST(Event, HandlerMayRemoveItselfOrAddOthersDuringRaise) {
    Event<> evt;
    std::vector<int> calls;
    std::uint64_t second = 0;
    evt.Add(&calls, [&] {
        calls.push_back(1);
        evt.Remove(&calls);                    // itself
        evt.Remove(second);                    // a later one: this raise still calls it
        evt.Add([&] { calls.push_back(3); });  // joins from the next raise
    });
    second = evt.Add([&] { calls.push_back(2); });
    evt.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    evt.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
}

TEST(Event, RaiseWithoutSubscribersIsANoOpAndRemoveOfUnknownIsHarmless) {
    Event<bool> evt;
    evt.Raise(true);
    Listener a{nullptr, "a"};
    evt.Remove(&a, &Listener::OnHit);
    evt.Remove(12345);
    EXPECT_EQ(evt.Count(), 0u);
}

TEST(Event, SameObjectDifferentMembersAreDifferentSubscribers) {
    struct Two {
        int x = 0, y = 0;
        void X() { ++x; }
        void Y() { ++y; }
    } two;
    Event<> evt;
    evt.Add(&two, &Two::X);
    evt.Add(&two, &Two::Y);
    evt.Remove(&two, &Two::X);
    evt.Raise();
    EXPECT_EQ(two.x, 0);
    EXPECT_EQ(two.y, 1);
}
