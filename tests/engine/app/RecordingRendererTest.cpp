/*
 * Runs a small scene for three frames on a host without a window, then reads back the draw
 * commands its renderer kept. The two sprites are created in the opposite order to the one
 * expected, so the check shows that the list is sorted and not merely in creation order.
 */
#include "engine/headless/RecordingRenderer.h"

#include <gtest/gtest.h>

#include "engine/app/AppLoop.h"
#include "engine/app/Splash.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

// A headless run keeps what each frame would have drawn, sorted, texts included.
TEST(RecordingRenderer, KeepsTheLastFramesCommandsAndTexts) {
    // The clock is shared by the whole test program, so time left by an earlier test must not
    // carry into this run.
    Time::Reset();
    Scene scene;
    scene.CreateObject("Camera")->AddComponent<Camera>();
    auto* tile = scene.CreateObject("Tile")->AddComponent<SpriteRenderer>();
    tile->SetSprite(SpriteLibrary::Get("tile_ice", {5.21f, 1.78f}));
    tile->SetSortingOrder(5);
    auto* sky = scene.CreateObject("Sky")->AddComponent<SpriteRenderer>();
    sky->SetSprite(SpriteLibrary::Get("background", {18, 32}));
    sky->SetSortingOrder(-100);
    Splash::Show(scene, 1.0f);

    HeadlessHost host;
    AppLoop loop(scene, host, {0, 3, true});
    loop.Run();
    const RecordingRenderer& r = host.recording();
    EXPECT_EQ(r.framesRendered(), 3);
    // Fatal, since the indexes read next could be out of range in a shorter list.
    ASSERT_GE(r.commands().size(), 6u);
    EXPECT_EQ(r.commands()[0].sprite->name, "background");  // sorted by layer and order
    EXPECT_EQ(r.commands()[1].sprite->name, "tile_ice");
    EXPECT_NE(r.camera(), nullptr);
    bool sawName = false;
    for (size_t i = 0; i < r.commands().size(); ++i) {
        if (r.commands()[i].kind != DrawCommand::Kind::Text) continue;
        EXPECT_EQ(r.commands()[i].layer, Splash::layer);
        sawName = sawName || r.textOf(i) == "ferrow";
    }
    EXPECT_TRUE(sawName);

    // Starts listening only now, so the message found must come from the Screenshot call.
    LogCapture capture;
    EXPECT_FALSE(loop.Screenshot("x.png"));
    EXPECT_TRUE(capture.Contains("this renderer draws no pixels"));
}
