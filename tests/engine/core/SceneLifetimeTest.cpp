#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
std::vector<std::string> events;

// A long-lived event, as a single instance's (the save data's sound options) would be.
Event<int> soundOptionsChanged;

// Notes its last hooks; what it does in them is up to the test.
struct Hooked : Behaviour {
    std::string label;
    int enables = 0, disables = 0, destroys = 0, updates = 0;
    std::function<void(Hooked&)> onEnable, onDisable, onDestroy;
    void OnEnable() override {
        ++enables;
        if (onEnable) onEnable(*this);
    }
    void Update() override { ++updates; }
    void OnDisable() override {
        ++disables;
        events.push_back(label + ".OnDisable");
        if (onDisable) onDisable(*this);
    }
    void OnDestroy() override {
        ++destroys;
        events.push_back(label + ".OnDestroy");
        if (onDestroy) onDestroy(*this);
    }
};

// Subscribes to the long-lived event while it is live, as a sound player does.
struct Listener : Behaviour {
    int heard = 0;
    void OnEnable() override { soundOptionsChanged.Add(this, &Listener::Heard); }
    void OnDisable() override { soundOptionsChanged.Remove(this, &Listener::Heard); }
    void Heard(int) { ++heard; }
};

Hooked* MakeHooked(Scene& scene, const std::string& label, GameObject* parent = nullptr) {
    auto* h = scene.CreateObject(label, parent ? parent->transform() : nullptr)->AddComponent<Hooked>();
    h->label = label;
    return h;
}

size_t IndexOf(const std::string& e) {
    return static_cast<size_t>(std::find(events.begin(), events.end(), e) - events.begin());
}
int CountOf(const std::string& e) {
    return static_cast<int>(std::count(events.begin(), events.end(), e));
}

class SceneLifetimeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Time::Reset();
        events.clear();
    }
};
}  // namespace

// The scene going away tells every component, children first, before any memory goes: a listener of a
// long-lived event unsubscribes, and a hook may still look at other objects and the scene's systems.
TEST_F(SceneLifetimeTest, TeardownRunsTheLastHooksOfEveryComponentChildrenFirstBeforeFreeing) {
    auto scene = std::make_unique<Scene>();
    Hooked* root = MakeHooked(*scene, "root");
    Hooked* child = MakeHooked(*scene, "child", root->gameObject());
    Hooked* grandchild = MakeHooked(*scene, "grandchild", child->gameObject());
    Hooked* other = MakeHooked(*scene, "other");
    scene->CreateObject("listener")->AddComponent<Listener>();
    // The last hooks read other objects: nothing of the scene may be freed yet.
    std::string seen;
    other->onDestroy = [&](Hooked&) { seen += root->label + child->label; };
    grandchild->onDisable = [&](Hooked&) { seen += other->gameObject()->name(); };
    scene->Step(1 / 60.0f);
    events.clear();

    scene.reset();
    soundOptionsChanged.Raise(1);  // no listener is left to be called into freed memory
    EXPECT_EQ(seen, "otherrootchild");
    for (const char* label : {"root", "child", "grandchild", "other"}) {
        EXPECT_EQ(CountOf(std::string(label) + ".OnDisable"), 1) << label;
        EXPECT_EQ(CountOf(std::string(label) + ".OnDestroy"), 1) << label;
    }
    EXPECT_LT(IndexOf("grandchild.OnDisable"), IndexOf("child.OnDisable"));
    EXPECT_LT(IndexOf("child.OnDisable"), IndexOf("root.OnDisable"));
    EXPECT_LT(IndexOf("grandchild.OnDestroy"), IndexOf("child.OnDestroy"));
    EXPECT_LT(IndexOf("child.OnDestroy"), IndexOf("root.OnDestroy"));
    EXPECT_LT(IndexOf("root.OnDisable"), IndexOf("grandchild.OnDestroy"));
    EXPECT_EQ(soundOptionsChanged.Count(), 0);
}

// Hooks that run during the teardown may destroy, deactivate and make objects; each still gets its last
// hooks once and nothing is left behind (ASan sees a leak or a use after free).
TEST_F(SceneLifetimeTest, TeardownCopesWithHooksThatDestroyDeactivateAndMakeObjects) {
    auto scene = std::make_unique<Scene>();
    Hooked* a = MakeHooked(*scene, "a");
    Hooked* b = MakeHooked(*scene, "b");
    Hooked* c = MakeHooked(*scene, "c", a->gameObject());
    a->onDisable = [&](Hooked& self) { self.scene()->Destroy(b->gameObject()); };
    b->onDestroy = [&](Hooked&) { c->gameObject()->SetActive(false); };
    c->onDestroy = [&](Hooked& self) { MakeHooked(*self.scene(), "late"); };
    scene.reset();
    for (const char* label : {"a", "b", "c", "late"}) {
        EXPECT_EQ(CountOf(std::string(label) + ".OnDisable"), 1) << label;
        EXPECT_EQ(CountOf(std::string(label) + ".OnDestroy"), 1) << label;
    }
}

// Unloading a scene tears down what its builder made, the same way, and leaves the rest.
TEST_F(SceneLifetimeTest, UnloadingASceneRunsTheLastHooksOfWhatItMadeOnly) {
    Scene scene;
    {
        Scene::LoadScope load(scene, "popup");
        Hooked* panel = MakeHooked(scene, "panel");
        MakeHooked(scene, "button", panel->gameObject());
        scene.CreateObject("listener")->AddComponent<Listener>();
    }
    scene.MarkLoaded("popup");
    Hooked* stays = MakeHooked(scene, "stays");
    ASSERT_EQ(soundOptionsChanged.Count(), 1);

    EXPECT_TRUE(scene.Unload("popup"));
    EXPECT_FALSE(scene.IsLoaded("popup"));
    EXPECT_EQ(soundOptionsChanged.Count(), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"button.OnDisable", "panel.OnDisable", "button.OnDestroy",
                                                "panel.OnDestroy"}));
    EXPECT_EQ(scene.Find("panel"), nullptr);
    EXPECT_EQ(scene.Find("button"), nullptr);
    EXPECT_EQ(scene.Find("stays"), stays->gameObject());
    EXPECT_FALSE(scene.Unload("popup"));  // not loaded any more
}

// Destroying from OnDestroy (and from OnDisable, and the object itself again) is queued and drained: no
// clean-up walk runs inside another, and every object destroyed on the way gets its hooks once.
TEST_F(SceneLifetimeTest, DestroyFromTheLastHooksIsQueuedAndDrained) {
    for (bool inFrame : {false, true}) {
        SCOPED_TRACE(inFrame ? "during a frame" : "outside a frame");
        events.clear();
        Scene scene;
        Hooked* first = MakeHooked(scene, "first");
        Hooked* second = MakeHooked(scene, "second");
        Hooked* third = MakeHooked(scene, "third");
        Hooked* parent = MakeHooked(scene, "parent");
        Hooked* child = MakeHooked(scene, "child", parent->gameObject());
        first->onDestroy = [&](Hooked& self) {
            self.scene()->Destroy(second->gameObject());
            self.scene()->Destroy(self.gameObject());
        };
        second->onDestroy = [&](Hooked& self) { self.scene()->Destroy(third->gameObject()); };
        third->onDisable = [&](Hooked& self) { self.scene()->Destroy(self.gameObject()); };
        child->onDestroy = [&](Hooked& self) { self.scene()->Destroy(parent->gameObject()); };
        struct Trigger : Behaviour {
            std::function<void()> action;
            void Update() override {
                if (action) std::exchange(action, {})();
            }
        };
        auto destroy = [&] {
            scene.Destroy(first->gameObject());
            scene.Destroy(child->gameObject());
        };
        if (inFrame) {
            scene.CreateObject("trigger")->AddComponent<Trigger>()->action = destroy;
            scene.Step(1 / 60.0f);
        } else {
            destroy();
        }
        for (const char* label : {"first", "second", "third", "parent", "child"}) {
            EXPECT_EQ(CountOf(std::string(label) + ".OnDisable"), 1) << label;
            EXPECT_EQ(CountOf(std::string(label) + ".OnDestroy"), 1) << label;
            EXPECT_EQ(scene.Find(label), nullptr) << label;
        }
    }
}

// Outside a frame a hook may destroy or deactivate the very object whose hooks are running: it goes
// once the hooks are over, not under their feet.
TEST_F(SceneLifetimeTest, AHookOutsideAFrameMayDestroyItsOwnObject) {
    Scene scene;
    Hooked* pooled = MakeHooked(scene, "pooled");
    MakeHooked(scene, "below", pooled->gameObject());
    pooled->onDisable = [](Hooked& self) { self.scene()->Destroy(self.gameObject()); };
    pooled->gameObject()->SetActive(false);
    EXPECT_EQ(scene.Find("pooled"), nullptr);
    EXPECT_EQ(scene.Find("below"), nullptr);
    EXPECT_EQ(CountOf("below.OnDestroy"), 1);

    Hooked* switcher = MakeHooked(scene, "switcher");
    switcher->onDisable = [](Hooked& self) { self.scene()->Destroy(self.gameObject()); };
    switcher->SetEnabled(false);
    EXPECT_EQ(scene.Find("switcher"), nullptr);
    EXPECT_EQ(CountOf("switcher.OnDestroy"), 1);
}

// The hierarchy refresh walks the children as they were when it began: a hook that moves, destroys or
// switches a sibling makes it neither skip one (left active under an inactive parent) nor visit one twice.
TEST_F(SceneLifetimeTest, HierarchyRefreshNeitherSkipsNorRepeatsAChildWhenHooksChangeTheChildren) {
    struct Case {
        const char* name;
        std::function<void(Hooked& self, Hooked& next, GameObject& pool)> onDisable;
    };
    const Case cases[] = {
        {"returns itself to its pool",
         [](Hooked& self, Hooked&, GameObject& pool) {
             self.gameObject()->SetActive(false);
             self.transform()->SetParent(pool.transform(), false);
         }},
        {"destroys the next sibling",
         [](Hooked&, Hooked& next, GameObject&) { next.scene()->Destroy(next.gameObject()); }},
        {"deactivates the next sibling",
         [](Hooked&, Hooked& next, GameObject&) { next.gameObject()->SetActive(false); }},
        {"sends the next sibling to the pool",
         [](Hooked&, Hooked& next, GameObject& pool) {
             next.transform()->SetParent(pool.transform(), false);
         }},
        {"moves itself to the end",
         [](Hooked& self, Hooked&, GameObject&) { self.transform()->SetAsLastSibling(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        Scene scene;
        GameObject* pool = scene.CreateObject("pool");
        GameObject* parent = scene.CreateObject("parent");
        Hooked* kids[4];
        for (int i = 0; i < 4; ++i) kids[i] = MakeHooked(scene, "kid" + std::to_string(i), parent);
        kids[1]->onDisable = [&](Hooked& self) { c.onDisable(self, *kids[2], *pool); };
        parent->SetActive(false);
        // What is left of the kids (one a hook destroyed is gone by now).
        auto left = [&] {
            std::vector<Hooked*> out;
            for (int i = 0; i < 4; ++i)
                if (GameObject* o = scene.Find("kid" + std::to_string(i)))
                    out.push_back(o->GetComponent<Hooked>());
            return out;
        };
        for (Hooked* k : left()) {
            EXPECT_EQ(k->enables, 1) << k->label;
            EXPECT_EQ(k->disables, k->gameObject()->activeInHierarchy() ? 0 : 1) << k->label;
            if (k->transform()->parent() == parent->transform()) {
                EXPECT_FALSE(k->gameObject()->activeInHierarchy()) << k->label;
            }
        }
        scene.Step(1 / 60.0f);
        for (Hooked* k : left()) {
            if (k->transform()->parent() == parent->transform()) {
                EXPECT_EQ(k->updates, 0) << k->label;
            }
        }
    }
}

// The same going the other way: a child that leaves while the parent wakes up does not make the walk skip
// the next one.
TEST_F(SceneLifetimeTest, ActivationReachesEveryChildWhenOneLeavesInItsOnEnable) {
    Scene scene;
    GameObject* pool = scene.CreateObject("pool");
    GameObject* parent = scene.CreateObject("parent");
    Hooked* kids[3];
    for (int i = 0; i < 3; ++i) kids[i] = MakeHooked(scene, "kid" + std::to_string(i), parent);
    parent->SetActive(false);
    kids[0]->onEnable = [&](Hooked& self) { self.transform()->SetParent(pool->transform(), false); };
    parent->SetActive(true);
    for (Hooked* k : kids) {
        EXPECT_TRUE(k->gameObject()->activeInHierarchy()) << k->label;
        EXPECT_EQ(k->enables, 2) << k->label;
    }
}
