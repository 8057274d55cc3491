/*
 * Tests a pool that makes copies of a template ahead of time, keeps the free ones as inactive
 * children and hands them out again. The fixture builds pools the way a scene does, so Init has
 * already run from Awake when a test receives its pool. From there the tests follow objects
 * through Pop and Push and count log lines to show which problems are reported and how often.
 */
#include "util/ObjectPool.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"

using engine::GameObject;
using engine::Scene;
using engine::Transform;
using ferrow::ObjectPool;

namespace {
// Shows whether a copy carries the template's components and whether their Awake has run.
struct Marker : engine::Behaviour {
    bool awake = false;
    void Awake() override { awake = true; }
};

class ObjectPoolTest : public ::testing::Test {
  protected:
    GameObject* MakeTemplate() {
        // The scene gets a function that can build the object, and copying depends on it; an
        // object made directly with CreateObject has none, which a later test uses.
        return scene.CreateTemplate([](Scene& s, Transform* parent) {
            GameObject* o = s.CreateObject("Coin", parent);
            o->AddComponent<Marker>();
            return o;
        });
    }
    // As a scene builder wires a pool: fields set inside the build, Awake when it ends.
    ObjectPool* MakePool(GameObject* templateItem, int startCount) {
        // The scope lasts until the return, so both fields are set before the pool's Awake reads
        // them. Without it Awake could run inside AddComponent and find no template.
        Scene::BuildScope scope(scene);
        ObjectPool* pool = scene.CreateObject("CoinPool")->AddComponent<ObjectPool>();
        pool->templateItem = templateItem;
        pool->startCount = startCount;
        return pool;
    }
    // A free object is inactive and hangs under the pool, and both halves have to hold.
    bool IsFreeInPool(ObjectPool* pool, GameObject* o) {
        return !o->activeSelf() && o->transform()->parent() == pool->transform();
    }
    Scene scene;
};
}  // namespace

TEST_F(ObjectPoolTest, MakesStartCountInactiveChildrenThenMakesFreshCopiesWhenEmpty) {
    GameObject* templateItem = MakeTemplate();
    ObjectPool* pool = MakePool(templateItem, 3);
    ASSERT_TRUE(pool->isInit);
    EXPECT_FALSE(templateItem->activeSelf());
    ASSERT_EQ(pool->transform()->childCount(), 3);
    for (int i = 0; i < 3; ++i) {
        GameObject* child = pool->transform()->GetChild(i)->gameObject();
        EXPECT_FALSE(child->activeSelf());
        EXPECT_NE(child, templateItem);
        ASSERT_NE(child->GetComponent<Marker>(), nullptr);
        // Awake has run on the copies although they are inactive, so a popped object needs no
        // further set-up.
        EXPECT_TRUE(child->GetComponent<Marker>()->awake);
    }
    for (int i = 0; i < 3; ++i) {
        GameObject* o = pool->Pop();
        ASSERT_NE(o, nullptr);
        // Pop leaves activation to the caller, so an object can be placed before it is shown.
        EXPECT_FALSE(o->activeSelf());
    }
    EXPECT_TRUE(pool->unusedInstances.empty());
    GameObject* fresh = pool->Pop();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->activeSelf());
    // A copy made because the pool ran dry has no parent, unlike one taken from the stock, which
    // still hangs under the pool.
    EXPECT_EQ(fresh->transform()->parent(), nullptr);
    EXPECT_NE(fresh->GetComponent<Marker>(), nullptr);
}

TEST_F(ObjectPoolTest, PushedObjectsComeBackLastInFirstOut) {
    // With a start count of 0 both pops below have to make new copies.
    ObjectPool* pool = MakePool(MakeTemplate(), 0);
    GameObject* a = pool->Pop();
    GameObject* b = pool->Pop();
    // Switched on so that the checks after Push prove that Push switches them off.
    a->SetActive(true);
    b->SetActive(true);
    pool->Push(a);
    pool->Push(b);
    EXPECT_TRUE(IsFreeInPool(pool, a));
    EXPECT_TRUE(IsFreeInPool(pool, b));
    EXPECT_EQ(pool->Pop(), b);
    GameObject* again = pool->Pop();
    EXPECT_EQ(again, a);
    EXPECT_TRUE(IsFreeInPool(pool, again));  // still inactive and under the pool until the caller moves it
}

TEST_F(ObjectPoolTest, SecondInitNeitherLogsNorCopies) {
    ObjectPool* pool = MakePool(MakeTemplate(), 2);
    size_t objects = scene.objects().size();
    // Created after the pool, so it holds only what the second Init logs.
    engine::LogCapture capture;
    EXPECT_TRUE(pool->Init());
    EXPECT_EQ(scene.objects().size(), objects);
    EXPECT_EQ(pool->unusedInstances.size(), 2u);
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(ObjectPoolTest, MissingTemplateIsReportedOnceAndHandsOutNothing) {
    // Has to exist before the pool, because the message is logged while MakePool runs.
    engine::LogCapture capture;
    ObjectPool* pool = MakePool(nullptr, 3);
    EXPECT_EQ(capture.Count("CoinPool[ObjectPool]Prefab is null."), 1);
    EXPECT_EQ(pool->Pop(), nullptr);
    EXPECT_EQ(pool->CreateInstance(), nullptr);
    // Init counts as done even without a template, which keeps the report from being repeated: the
    // Pop and CreateInstance calls above add no line either.
    EXPECT_TRUE(pool->Init());
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST_F(ObjectPoolTest, TemplateWithoutBuilderStopsTheFirstCopiesButInitSucceeds) {
    GameObject* plain = scene.CreateObject("Plain");  // not a template: cannot be copied
    engine::LogCapture capture;
    ObjectPool* pool = MakePool(plain, 3);
    EXPECT_TRUE(pool->isInit);
    // With a start count of 3, going on after the first failed copy would have logged the same
    // message three times.
    EXPECT_TRUE(pool->unusedInstances.empty());
    EXPECT_EQ(capture.Count("[Scene]Instantiate(). No builder for Plain"),
              1);  // one try, then the loop stops
}

TEST_F(ObjectPoolTest, NullPushIsIgnored) {
    ObjectPool* pool = MakePool(MakeTemplate(), 1);
    engine::LogCapture capture;
    pool->Push(nullptr);
    // Still the one copy made at the start; the null was not stored.
    EXPECT_EQ(pool->unusedInstances.size(), 1u);
    EXPECT_TRUE(capture.Contains("[ObjectPool]Push(). Object is null."));
}
