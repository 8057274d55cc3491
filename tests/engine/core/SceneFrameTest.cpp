/*
 * Steps a whole Scene frame by frame and checks what runs in which order, when new and destroyed
 * objects join or leave, how a template is copied, and which behaviours hear the quit. Helper
 * behaviours and a scene system append short strings to one shared list; some tests compare it
 * with an exact sequence, others count calls or inspect the objects. Building objects writes to
 * that list too, through Awake, so the sequence tests clear it after setup and before the step
 * they measure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Input.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
// Lives outside the fixture because the fixture's scene is torn down after the test body, and the
// OnDestroy hooks that run then still append here. SetUp clears those leftovers.
std::vector<std::string> events;

// Notes its two phases and whether this frame's input is already there when physics runs.
struct PhaseRecorder : SceneSystem {
    using SceneSystem::SceneSystem;
    // Any phase other than Physics is noted as "pointer", so an extra phase would show up as an
    // additional entry in the expected sequences.
    void Step(FramePhase phase) override {
        if (phase == FramePhase::Physics)
            events.push_back(Input::GetKeyDown(Key::T) ? "physics (T down)" : "physics");
        else
            events.push_back("pointer");
    }
};

struct Lifecycle : Behaviour {
    std::string label;
    int starts = 0, updates = 0;
    // Reads the label, so an object has to be built inside a BuildScope: Awake then waits for the
    // scope to close, by which time the label is set.
    void Awake() override { events.push_back(label + ".Awake"); }
    void Start() override {
        ++starts;
        events.push_back(label + ".Start");
    }
    void Update() override {
        ++updates;
        events.push_back(label + ".Update");
    }
    void LateUpdate() override { events.push_back(label + ".LateUpdate"); }
    void OnDestroy() override { events.push_back(label + ".OnDestroy"); }
    // Waits before it notes anything, so starting it logs nothing and each later frame adds one
    // entry. It never finishes by itself.
    Routine Ticks() {
        for (;;) {
            co_await NextFrame{};
            events.push_back(label + ".routine");
        }
    }
};

// In its first Update makes a new object, and destroys a victim.
struct Maker : Behaviour {
    // Doubles as the once-only flag: when set, later updates return before logging.
    Lifecycle* made = nullptr;
    GameObject* victim = nullptr;
    void Update() override {
        if (made) return;
        {
            // The inner block closes the scope before the rest of Update, which is why
            // "made.Awake" comes ahead of "maker.Update".
            Scene::BuildScope scope(*scene());
            made = scene()->CreateObject("made")->AddComponent<Lifecycle>();
            made->label = "made";
        }
        if (victim) scene()->Destroy(victim);
        events.push_back("maker.Update");
    }
};

// The scope ends on return, so the caller gets a behaviour that is already awake and labelled.
Lifecycle* MakeLifecycle(Scene& scene, const std::string& label) {
    Scene::BuildScope scope(scene);
    auto* l = scene.CreateObject(label)->AddComponent<Lifecycle>();
    l->label = label;
    return l;
}

class SceneFrameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Time::Reset();
        Input::Reset();
        events.clear();
    }
    // Input is shared by the whole process; without this a key pressed here would still be down in
    // a later test.
    void TearDown() override { Input::Reset(); }
    Scene scene;
};
}  // namespace

TEST_F(SceneFrameTest, OneFrameRunsInputPhysicsPointerStartUpdateRoutinesLateUpdate) {
    scene.System<PhaseRecorder>();
    Lifecycle* a = MakeLifecycle(scene, "a");
    a->StartRoutine(a->Ticks());
    events.clear();
    // Queued rather than applied at once: the step must take it in before physics for "(T down)"
    // to appear. The second frame logs plain "physics", since a key-down lasts one frame.
    Input::Queue({InputEvent::Type::KeyDown, Key::T});
    scene.Step(0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"physics (T down)", "pointer", "a.Start", "a.Update",
                                                "a.routine", "a.LateUpdate"}));
    events.clear();
    scene.Step(0.1f);
    EXPECT_EQ(events,
              (std::vector<std::string>{"physics", "pointer", "a.Update", "a.routine", "a.LateUpdate"}));
    EXPECT_EQ(a->starts, 1);
    EXPECT_EQ(a->updates, 2);
}

TEST_F(SceneFrameTest, ObjectsMadeDuringUpdateStartNextFrameAndDestroyedOnesGoAtTheEnd) {
    // Created before the maker, so it still gets its Start and Update in the frame that destroys
    // it.
    Lifecycle* victim = MakeLifecycle(scene, "victim");
    auto* maker = scene.CreateObject("maker")->AddComponent<Maker>();
    maker->victim = victim->gameObject();
    events.clear();
    scene.Step(0.1f);
    // Made now: awake at once, no Start or Update until the next frame. The victim's LateUpdate is skipped.
    EXPECT_EQ(events, (std::vector<std::string>{"victim.Start", "victim.Update", "made.Awake", "maker.Update",
                                                "victim.OnDestroy"}));
    EXPECT_EQ(scene.Find("victim"), nullptr);
    for (const auto& o : scene.objects()) EXPECT_NE(o->name(), "victim");
    events.clear();
    scene.Step(0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"made.Start", "made.Update", "made.LateUpdate"}));
}

TEST_F(SceneFrameTest, DestroyMidFrameDeactivatesAtOnceAndDeletesAtTheEnd) {
    struct Destroyer : Behaviour {
        GameObject* target = nullptr;
        bool sawAliveAfterDestroy = false;
        void Update() override {
            if (!target) return;
            scene()->Destroy(target);
            // Reading the target after Destroy is valid here because deletion waits for the end of
            // the frame, while searches by type already pass it over.
            sawAliveAfterDestroy = target->isDestroyed() && !target->activeInHierarchy() &&
                                   scene()->FindObjectOfType<Lifecycle>() == nullptr;
            // The object is gone after this frame, so the pointer must not be used by a later
            // Update.
            target = nullptr;
        }
    };
    auto* d = scene.CreateObject("d")->AddComponent<Destroyer>();
    Lifecycle* doomed = MakeLifecycle(scene, "doomed");
    GameObject* child = scene.CreateObject("child", doomed->transform());
    d->target = doomed->gameObject();
    const size_t before = scene.objects().size();
    scene.Step(0.1f);
    EXPECT_TRUE(d->sawAliveAfterDestroy);
    // Three objects before the step (d, doomed, child), one after it.
    EXPECT_EQ(scene.objects().size(), before - 2);  // the child goes with it
    (void)child;
}

TEST_F(SceneFrameTest, DisabledBehaviourSkipsUpdateAndStartsWhenEnabled) {
    Lifecycle* a = MakeLifecycle(scene, "a");
    a->SetEnabled(false);
    scene.Step(0.1f);
    EXPECT_EQ(a->starts, 0);
    a->SetEnabled(true);
    scene.Step(0.1f);
    EXPECT_EQ(a->starts, 1);
    // Start and the first Update both fall in the frame after enabling; the disabled frame counts
    // for nothing.
    EXPECT_EQ(a->updates, 1);
}

TEST_F(SceneFrameTest, InstantiateRerunsTheBuilderWithTheOriginalsNameFlagAndLocalTransform) {
    int builds = 0;
    // The builder runs once here to make the inactive original and again for each copy, so the
    // count goes 1, 2, 3.
    GameObject* original = scene.CreateTemplate([&](Scene& s, Transform* parent) {
        ++builds;
        GameObject* root = s.CreateObject("built", parent);
        s.CreateObject("part", root->transform());
        root->AddComponent<Lifecycle>()->label = "copy";
        return root;
    });
    ASSERT_NE(original, nullptr);
    EXPECT_FALSE(original->activeSelf());
    // Changed after the build, so a copy that only reran the builder would be called "built" and
    // sit at the origin.
    original->SetName("Bomb");
    original->transform()->SetLocalPosition({1, 2, 3});
    original->transform()->SetLocalScale({2, 2, 2});
    GameObject* parent = scene.CreateObject("parent");
    parent->transform()->SetPosition({10, 0});

    GameObject* copy = scene.Instantiate(original, parent->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(copy->name(), "Bomb");
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
    EXPECT_EQ(copy->transform()->localPosition(), (Vector3{1, 2, 3}));
    // The local position is kept under the new parent: (10, 0, 0) + (1, 2, 3) = (11, 2, 3).
    EXPECT_EQ(copy->transform()->position(), (Vector3{11, 2, 3}));
    EXPECT_EQ(copy->transform()->localScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(copy->transform()->childCount(), 1);
    // A copy can be copied in turn.
    original->SetActive(true);
    GameObject* second = scene.Instantiate(copy);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(builds, 3);

    GameObject* plain = scene.CreateObject("plain");
    LogCapture capture;
    // An object made by CreateObject has no builder to rerun, so the result is null and one line
    // is logged; a null original is handled the same way.
    EXPECT_EQ(scene.Instantiate(plain), nullptr);
    EXPECT_EQ(scene.Instantiate(nullptr), nullptr);
    EXPECT_EQ(capture.Count("[Scene]Instantiate(). No builder for plain"), 1);
    EXPECT_EQ(capture.Count("[Scene]Instantiate(). No builder for null"), 1);
}

// The program's end is heard once by every live behaviour, in creation order, before anything is torn
// down; one switched off or on an inactive object hears nothing.
TEST_F(SceneFrameTest, QuitTellsEveryLiveBehaviourOnceBeforeTheTearDown) {
    struct Quitter : Lifecycle {
        void OnApplicationQuit() override { events.push_back(label + ".Quit"); }
    };
    {
        // One scope spans the loop, so all four wake only after their labels are set.
        Scene::BuildScope build(scene);
        for (const char* name : {"a", "off", "hidden", "b"})
            scene.CreateObject(name)->AddComponent<Quitter>()->label = name;
    }
    scene.Find("off")->GetComponent<Quitter>()->SetEnabled(false);
    scene.Find("hidden")->SetActive(false);
    scene.Step(0.1f);
    events.clear();
    scene.Quit();
    // No OnDestroy entry follows: Quit only notifies, and the tear-down comes later with the
    // scene.
    EXPECT_EQ(events, (std::vector<std::string>{"a.Quit", "b.Quit"}));
}
