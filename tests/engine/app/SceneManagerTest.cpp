/*
 * Registers scene builders by name and loads them into one shared scene, checking both what a load
 * adds and how a refused load reports itself. The registry is static, so it is cleared before and
 * after each test. A load needs a registered name and an active scene.
 */
#include "engine/app/SceneManager.h"

#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {
struct Wakes : Component {
    static inline int awakened = 0;
    int* wiredBeforeAwake = nullptr;
    bool sawWiring = false;
    void Awake() override {
        ++awakened;
        // Sampled at the moment Awake runs, so a pointer set any later leaves it false.
        sawWiring = wiredBeforeAwake != nullptr;
    }
};

struct SceneManagerTest : ::testing::Test {
    void SetUp() override { SceneManager::Clear(); }
    void TearDown() override { SceneManager::Clear(); }
    Scene scene;
};
}  // namespace

TEST_F(SceneManagerTest, LoadsAdditivelyIntoTheOneSceneInsideABuildScope) {
    // Static, so the builder below can take its address without capturing it.
    static int field = 0;
    SceneManager::Register("first", [](Scene& s) { s.CreateObject("Initializer"); });
    SceneManager::Register("main", [](Scene& s) {
        auto* w = s.CreateObject("Board")->AddComponent<Wakes>();
        w->wiredBeforeAwake = &field;  // wired after AddComponent: Awake has not run yet
    });
    SceneManager::SetActiveScene(&scene);
    ASSERT_TRUE(SceneManager::LoadSceneAdditive("first"));
    EXPECT_FALSE(scene.IsLoaded("main"));
    ASSERT_TRUE(SceneManager::LoadSceneAdditive("main"));
    EXPECT_TRUE(scene.IsLoaded("first"));
    EXPECT_TRUE(scene.IsLoaded("main"));
    EXPECT_NE(scene.Find("Initializer"), nullptr);
    auto* w = scene.Find("Board")->GetComponent<Wakes>();
    EXPECT_TRUE(w->sawWiring);
}

TEST_F(SceneManagerTest, UnknownNamesAndNoActiveSceneAreErrors) {
    LogCapture capture;
    SceneManager::Register("main", [](Scene&) {});
    // The name is registered, so the missing active scene is the only reason left to refuse.
    EXPECT_FALSE(SceneManager::LoadSceneAdditive("main"));
    EXPECT_TRUE(capture.Contains("no scene is active"));
    SceneManager::SetActiveScene(&scene);
    EXPECT_FALSE(SceneManager::LoadSceneAdditive("nope"));
    EXPECT_EQ(capture.Count("There is no scene named \"nope\""), 1);
    EXPECT_TRUE(SceneManager::Has("main"));
    EXPECT_EQ(SceneManager::names(), std::vector<std::string>{"main"});
}
