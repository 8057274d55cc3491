#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/app/AppFacts.h"
#include "engine/app/Application.h"
#include "engine/app/SceneManager.h"
#include "engine/core/Scene.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/render/Picture.h"
#include "engine/sdl/SdlOffscreen.h"
#include "engine/sdl/SdlPictureFile.h"
#include "round/Penguin.h"
#include "scenes/DemoWalker.h"
#include "scenes/GameScenes.h"

namespace fs = std::filesystem;

namespace {
struct DemoSceneTest : ::testing::Test {
    void SetUp() override {
        const char* tmp = std::getenv("ICEBERRY_TEST_TMP");
        // ctest runs tests side by side: each gets its own folder.
        dir = fs::path(tmp ? tmp : "/tmp") /
              (std::string("demo-scene-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        engine::SceneManager::Clear();
        RegisterGameScenes();
    }
    void TearDown() override {
        engine::SceneManager::Clear();
        engine::AppFacts::Reset();
        fs::remove_all(dir);
    }
    fs::path dir;
};
}  // namespace

// What `iceberry --headless --frames 120 --screenshot shot.png` does: the picture shows the night sky,
// the row of ice tiles near the bottom and the penguin standing on them.
TEST_F(DemoSceneTest, HeadlessScreenshotShowsBackgroundTilesAndPenguin) {
    engine::AppOptions o;
    o.headless = true;
    o.frames = 120;
    o.seed = 1;
    o.dataDir = (dir / "data").string();
    o.screenshot = (dir / "shot.png").string();
    engine::Application app(o);
    std::string error;
    ASSERT_TRUE(app.Prepare("", error)) << error;
    engine::SdlOffscreen pixels;
    ASSERT_TRUE(pixels.Open(540, 960));
    engine::HeadlessHost host(pixels.renderer());
    ASSERT_EQ(app.Run(host, 0), 0);

    engine::Picture s;
    ASSERT_TRUE(engine::SdlPictureFile::Load(o.screenshot, s));
    ASSERT_EQ(s.width, 540);
    ASSERT_EQ(s.height, 960);
    // The sky: dark and blue at the top.
    auto sky = s.At(20, 20);
    EXPECT_LT(sky.r, 60);
    EXPECT_GT(sky.b, sky.r);
    // The ice: light and cyan across the row (10.5 units below the middle, 30 pixels a unit).
    int ice = 0;
    for (int x = 20; x < 520; x += 10) {
        auto p = s.At(x, 480 + 315);
        ice += p.b > 200 && p.g > 170 && p.r < p.b;
    }
    EXPECT_GT(ice, 35);
    // The penguin: its white belly just above the row, where the walker has taken it.
    auto* penguin = app.scene().FindObjectOfType<Penguin>();
    ASSERT_NE(penguin, nullptr);
    int px = static_cast<int>(270 + penguin->transform()->position().x * 30);
    int belly = 0;
    for (int y = 700; y < 780; ++y)
        for (int x = std::max(0, px - 50); x < std::min(540, px + 50); ++x) {
            auto p = s.At(x, y);
            belly += p.r > 225 && p.g > 225 && p.b > 225;
        }
    EXPECT_GT(belly, 500);
}

TEST_F(DemoSceneTest, AClickOrSpaceTurnsThePenguin) {
    engine::AppOptions o;
    o.headless = true;
    o.frames = 40;
    o.script = (dir / "turns.txt").string();
    std::ofstream(o.script) << "0.2 click 270 480\n0.4 key space\n";
    engine::Application app(o);
    std::string error;
    ASSERT_TRUE(app.Prepare("", error)) << error;
    engine::HeadlessHost host;
    ASSERT_EQ(app.Run(host, 0), 0);
    auto* walker = app.scene().FindObjectOfType<DemoWalker>();
    auto* penguin = app.scene().FindObjectOfType<Penguin>();
    EXPECT_EQ(walker->dir(), 1);  // turned twice
    EXPECT_EQ(penguin->dir, 1);
    // 0.2 s right, 0.2 s left, then right again: a little right of the middle.
    EXPECT_GT(penguin->transform()->localPosition().x, 0.0f);
    EXPECT_LT(penguin->transform()->localPosition().x, 1.5f);
}
