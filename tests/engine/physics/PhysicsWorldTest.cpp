#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {
std::vector<std::string> contacts;

// Notes every contact as "self>other"; what it does on a contact is up to the test.
struct Toucher : Behaviour {
    std::function<void(Toucher& self, Collider* other)> onContact;
    void OnTriggerEnter(Collider* other) override {
        contacts.push_back(gameObject()->name() + ">" + other->gameObject()->name());
        if (onContact) onContact(*this, other);
    }
};

class PhysicsWorldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Time::Reset();
        contacts.clear();
    }
    // A unit box at (x, y) with a toucher on it.
    BoxCollider* Box(const std::string& name, float x, float y = 0, bool trigger = true, int group = 0) {
        GameObject* o = scene.CreateObject(name);
        o->transform()->SetPosition({x, y, 0});
        auto* c = o->AddComponent<BoxCollider>();
        c->isTrigger = trigger;
        c->group = group;
        o->AddComponent<Toucher>();
        return c;
    }
    static Toucher* ToucherOf(Collider* c) { return c->GetComponent<Toucher>(); }
    void Step() { scene.Step(1 / 60.0f); }
    Scene scene;
};
}  // namespace

TEST_F(PhysicsWorldTest, APairIsReportedOnceToBothSidesAndStaysQuietUntilItHasSeparated) {
    BoxCollider* coin = Box("coin", 0, 3);
    Box("penguin", 0);
    Step();
    EXPECT_TRUE(contacts.empty());
    coin->transform()->SetPosition({0, 0.5f, 0});  // overlapping from now on
    Step();
    EXPECT_EQ(contacts, (std::vector<std::string>{"coin>penguin", "penguin>coin"}));
    Step();
    coin->transform()->SetPosition({0, 0.9f, 0});
    Step();
    EXPECT_EQ(contacts.size(), 2u);
    coin->transform()->SetPosition({0, 3, 0});
    Step();
    coin->transform()->SetPosition({0, 0, 0});
    Step();
    EXPECT_EQ(contacts.size(), 4u);  // separated, then began again
}

TEST_F(PhysicsWorldTest, SolidPairsAndPairsOfOneGroupNeverTouchOthersDo) {
    Box("solidA", 0, 0, false);
    Box("solidB", 0.5f, 0, false);
    Box("fallingA", 10, 0, true, 1);
    Box("fallingB", 10.5f, 0, true, 1);
    Box("tile", 20, 0, false, 1);
    Box("coin", 20.5f, 0, true, 2);
    Step();
    EXPECT_EQ(contacts, (std::vector<std::string>{"tile>coin", "coin>tile"}));
}

TEST_F(PhysicsWorldTest, DisabledCollidersAndInactiveObjectsTakeNoPartAndComeBackWithNoOldContacts) {
    BoxCollider* coin = Box("coin", 0);
    BoxCollider* penguin = Box("penguin", 0.5f);
    coin->SetEnabled(false);
    Step();
    EXPECT_TRUE(contacts.empty());
    EXPECT_EQ(scene.System<PhysicsWorld>().colliderCount(), 1);
    coin->SetEnabled(true);
    Step();
    EXPECT_EQ(contacts.size(), 2u);
    // Switched off and on again while still overlapping: a new life, so the contact begins again.
    penguin->gameObject()->SetActive(false);
    penguin->gameObject()->SetActive(true);
    Step();
    EXPECT_EQ(contacts.size(), 4u);
}

// A handler that switches the other side off: that side hears nothing of this contact.
TEST_F(PhysicsWorldTest, AHandlerThatDisablesTheOtherSideKeepsItFromHearingTheContact) {
    BoxCollider* penguin = Box("penguin", 0);
    Box("bomb", 0.5f);
    ToucherOf(penguin)->onContact = [](Toucher&, Collider* other) { other->gameObject()->SetActive(false); };
    Step();
    EXPECT_EQ(contacts, (std::vector<std::string>{"penguin>bomb"}));
}

// Contacts found at the start of the step belong to one life of a collider: an item taken and handed out
// again from its pool while the contacts are delivered hears none of the contacts of its last life.
TEST_F(PhysicsWorldTest, AColliderSwitchedOffAndOnDuringDeliveryHearsNoneOfItsLastLifesContacts) {
    BoxCollider* penguin = Box("penguin", 0);
    BoxCollider* coin = Box("coin", 0.2f);
    Box("line", 0.4f);  // the dodge line under the coin
    // The penguin takes the coin, and the pool hands the same coin out again at once elsewhere.
    ToucherOf(penguin)->onContact = [&](Toucher&, Collider* other) {
        if (other != coin) return;
        coin->gameObject()->SetActive(false);
        coin->gameObject()->SetActive(true);
        coin->transform()->SetPosition({50, 0, 0});
    };
    Step();
    for (const std::string& c : contacts) EXPECT_NE(c.rfind("coin>", 0), 0u) << c;
    for (const std::string& c : contacts) EXPECT_NE(c, "line>coin");
    // In its new life far away it touches nothing; put back, it begins anew.
    contacts.clear();
    Step();
    EXPECT_TRUE(contacts.empty());
}
