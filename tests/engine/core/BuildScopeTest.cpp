/*
 * Records the order in which components wake and become enabled while objects are being built.
 * Probe and Spawner append to one shared event list, and each test compares that list with the
 * expected sequence. Inside a build scope the callbacks are held back until the outermost scope
 * ends, which leaves time to set fields; outside one they run during AddComponent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {
// Outlives the single test, so each test clears it before recording.
std::vector<std::string> events;

struct Probe : Behaviour {
    std::string label;
    int wiredValue = 0;
    // Starts at -1 so that an Awake that never ran differs from one that saw the default
    // wiredValue of 0.
    int seenInAwake = -1;
    void Awake() override {
        seenInAwake = wiredValue;
        events.push_back(label + ".Awake");
    }
    void OnEnable() override { events.push_back(label + ".OnEnable"); }
};

// Copies a template while waking up, as an object pool does.
struct Spawner : Behaviour {
    GameObject* templateItem = nullptr;
    GameObject* copy = nullptr;
    void Awake() override {
        events.push_back("spawner.Awake begins");
        copy = scene()->Instantiate(templateItem);
        events.push_back("spawner.Awake ends");
    }
    void OnEnable() override { events.push_back("spawner.OnEnable"); }
};

// The label is assigned after AddComponent, yet the copy is expected to log "copy.Awake", so
// waking has to wait until the builder has set it.
GameObject* ProbeTemplate(Scene& scene) {
    return scene.CreateTemplate([](Scene& s, Transform* parent) {
        GameObject* o = s.CreateObject("copy", parent);
        o->AddComponent<Probe>()->label = "copy";
        return o;
    });
}
}  // namespace

TEST(BuildScope, AwakeWaitsUntilTheOutermostScopeEndsSoFieldsCanBeWired) {
    events.clear();
    Scene scene;
    Probe* probe = nullptr;
    {
        Scene::BuildScope outer(scene);
        {
            Scene::BuildScope inner(scene);
            probe = scene.CreateObject("p")->AddComponent<Probe>();
            probe->label = "p";
        }
        EXPECT_TRUE(events.empty());
        // The inner scope has ended but the outer one has not, so Awake still lies ahead and must
        // see 7, not 0.
        probe->wiredValue = 7;
    }
    EXPECT_EQ(probe->seenInAwake, 7);
    EXPECT_EQ(events, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    // Outside a scope, Awake and OnEnable run as the component is added.
    events.clear();
    // The label is still empty when the callbacks run, hence ".Awake" without a name.
    scene.CreateObject("now")->AddComponent<Probe>();
    EXPECT_EQ(events, (std::vector<std::string>{".Awake", ".OnEnable"}));
}

TEST(BuildScope, InstantiateDuringAwakeWakesTheCopyAtOnceAndTheRestInOrder) {
    events.clear();
    Scene scene;
    GameObject* templateItem = ProbeTemplate(scene);
    // Drops whatever building the template may have logged, leaving only the events of the scope
    // below.
    events.clear();
    Spawner* spawner = nullptr;
    {
        Scene::BuildScope scope(scene);
        spawner = scene.CreateObject("spawner")->AddComponent<Spawner>();
        // Must be set before the scope ends, because Spawner's Awake instantiates from it.
        spawner->templateItem = templateItem;
        scene.CreateObject("later")->AddComponent<Probe>()->label = "later";
    }
    ASSERT_NE(spawner->copy, nullptr);
    // The copy is inactive like its template: awake, not enabled. Nothing else wakes inside the spawner's
    // Awake.
    EXPECT_EQ(events, (std::vector<std::string>{"spawner.Awake begins", "copy.Awake", "spawner.Awake ends",
                                                "later.Awake", "spawner.OnEnable", "later.OnEnable"}));
}
