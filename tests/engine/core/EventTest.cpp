#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <memory>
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
    // Only the address serves as the key for the lambda; the value is never read.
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
    // Declared ahead of the first handler, which captures it by reference, and filled in once the
    // second Add returns its id. The raise comes after that, so the handler sees the real id.
    std::uint64_t second = 0;
    // The first raise gives 1, 2 and leaves only the handler added during it, so the second raise
    // adds just 3. This handler goes on using its captures after removing itself, so the event
    // must keep the callable alive until the call returns.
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
    // The null log is never followed, since this listener is not subscribed and OnHit is not
    // called.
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
    // Object and member together identify the subscriber, so Y on the same object stays.
    evt.Remove(&two, &Two::X);
    evt.Raise();
    EXPECT_EQ(two.x, 0);
    EXPECT_EQ(two.y, 1);
}

namespace {
struct Popup {
    std::vector<std::string>* log;
    virtual ~Popup() = default;
    virtual void Hide() { log->push_back("Popup.Hide"); }
    void Peek(int v) const { log->push_back("peek" + std::to_string(v)); }
};
struct OptionPopup : Popup {
    void Hide() override { log->push_back("OptionPopup.Hide"); }
    // Pairs a subclass pointer with a base-class member. Calling through a pointer to a virtual
    // member picks the override, so "OptionPopup.Hide" is logged. Removal has to name the same
    // object and member.
    void Subscribe(Event<>& evt) { evt.Add(this, &Popup::Hide); }
};
}  // namespace

TEST(Event, BaseClassAndConstMemberFunctionsFromASubclass) {
    std::vector<std::string> log;
    OptionPopup popup;
    popup.log = &log;
    Event<> closed;
    popup.Subscribe(closed);  // a base-class member, dispatched as a virtual call
    Event<int> peeked;
    // Makes the object pointer const as well, so only a const member such as Peek can be
    // subscribed with it.
    const OptionPopup& viewer = popup;
    peeked.Add(&viewer, &Popup::Peek);
    closed.Raise();
    peeked.Raise(3);
    closed.Remove(&popup, &Popup::Hide);
    peeked.Remove(&viewer, &Popup::Peek);
    closed.Raise();
    peeked.Raise(4);
    EXPECT_EQ(log, (std::vector<std::string>{"OptionPopup.Hide", "peek3"}));
}

TEST(Event, SubscriptionHandleRemovesWhenItGoesOrIsReset) {
    std::vector<std::string> log;
    OptionPopup popup;
    popup.log = &log;
    Event<> evt;
    {
        engine::Subscription member = evt.Subscribe(&popup, &Popup::Hide);
        engine::Subscription lambda = evt.Subscribe([&] { log.push_back("lambda"); });
        engine::Subscription moved = std::move(lambda);  // the moved-from handle owns nothing
        EXPECT_FALSE(lambda.active());
        EXPECT_TRUE(moved.active());
        // This raise logs both callbacks. After member.Reset() the next one logs only the lambda,
        // and leaving the block destroys the moved handle, so the last raise logs nothing.
        evt.Raise();
        member.Reset();
        EXPECT_FALSE(member.active());
        evt.Raise();
    }
    evt.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"OptionPopup.Hide", "lambda", "lambda"}));
    EXPECT_EQ(evt.Count(), 0u);
}

TEST(Event, SubscriptionMayOutliveItsEventOrFollowItsMove) {
    int calls = 0;
    engine::Subscription orphan;
    {
        Event<> shortLived;
        // The event is destroyed at the end of the block while the handle lives on, so the handle
        // has to notice that its event is gone.
        orphan = shortLived.Subscribe([&] { ++calls; });
    }
    EXPECT_FALSE(orphan.active());
    orphan.Reset();  // nothing to remove, nothing touched

    // Held by pointer so that the moved-from event can be destroyed while the handle is still in
    // use; the handle must by then refer to the new event.
    auto original = std::make_unique<Event<>>();
    engine::Subscription sub = original->Subscribe([&] { ++calls; });
    Event<> moved = std::move(*original);
    original.reset();
    moved.Raise();
    EXPECT_EQ(calls, 1);
    Event<> copy = moved;  // a copy calls the same callbacks but the handle stays with `moved`
    sub.Reset();
    // Nothing is left here to call, so only the copy's raise counts: 1 + 1 = 2.
    moved.Raise();
    copy.Raise();
    EXPECT_EQ(calls, 2);
}

TEST(Event, HandlerMayResetItsOwnSubscriptionDuringRaise) {
    Event<> evt;
    int calls = 0;
    // Declared before it is assigned so that the lambda can capture it by reference and drop its
    // own subscription while running.
    engine::Subscription self;
    self = evt.Subscribe([&] {
        ++calls;
        self.Reset();
    });
    evt.Raise();
    evt.Raise();
    EXPECT_EQ(calls, 1);
}

namespace {
struct Door {
    Event<>* bell = nullptr;
    std::vector<std::string>* log = nullptr;
    std::string name;
    void Open() {
        log->push_back(name);
        bell->Remove(this, &Door::Open);  // as a popup's subscriber does when its button is pressed
    }
    void Knock() { log->push_back(name + "?"); }
};
}  // namespace

// Changes made while a raise holds the list go to a spare one, which is used again later: no raise, no
// copy of the event and no later change may see another's list, however often they take turns.
TEST(Event, ChangesDuringRaisesAndCopiesNeverShareALiveList) {
    std::vector<std::string> log;
    Event<> bell;
    bell.Reserve(2);
    Door a{&bell, &log, "a"}, b{&bell, &log, "b"};
    Event<> before;
    for (int round = 0; round < 3; ++round) {
        bell.Add(&a, &Door::Open);
        bell.Add(&b, &Door::Knock);
        if (round == 1) before = bell;  // a copy holding the list, raised later
        bell.Raise();                   // a removes itself: b is still called in this raise
        bell.Raise();
        bell.Remove(&b, &Door::Knock);
        bell.Raise();
        EXPECT_EQ(bell.Count(), 0u);
    }
    before.Raise();  // the copy's list as it was: a and b
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b?", "b?", "a", "b?", "b?", "a", "b?", "b?", "a", "b?"}));
    EXPECT_EQ(before.Count(), 2u);
    bell.Add(&a, &Door::Knock);
    bell.Clear();
    bell.Raise();
    EXPECT_FALSE(bell.HasSubscribers());
}

// A callable removed during a raise goes with that raise's list: what it holds is not kept by the event.
TEST(Event, ACallableRemovedDuringARaiseIsReleasedWithIt) {
    Event<> evt;
    auto held = std::make_shared<int>(7);
    std::weak_ptr<int> watch = held;
    evt.Add(&evt, [&evt, held] { evt.Remove(&evt); });
    held.reset();
    evt.Raise();
    EXPECT_TRUE(watch.expired());
    Door d{&evt, nullptr, "d"};
    evt.Add(&d, &Door::Knock);  // the event goes on working after it
    EXPECT_EQ(evt.Count(), 1u);
}
