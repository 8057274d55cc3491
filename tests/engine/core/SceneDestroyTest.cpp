#include <gtest/gtest.h>

#include "engine/core/Scene.h"

// Outside a frame an object goes at once: with its children and their children, and nothing of the
// tree is touched after it was deleted (ASan sees it).
TEST(SceneDestroy, OutsideAFrameATreeOfThreeLevelsGoesAtOnce) {
    engine::Scene scene;
    auto* root = scene.CreateObject("root");
    auto* child = scene.CreateObject("child", root->transform());
    scene.CreateObject("grandchild", child->transform());
    scene.CreateObject("second", root->transform());
    scene.CreateObject("other");
    scene.Destroy(root);
    EXPECT_EQ(scene.objects().size(), 1u);
    EXPECT_NE(scene.Find("other"), nullptr);
}
