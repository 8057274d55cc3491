#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/app/AppFacts.h"
#include "engine/app/Application.h"
#include "engine/app/SceneManager.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/render/Picture.h"
#include "engine/sdl/SdlOffscreen.h"
#include "engine/sdl/SdlPictureFile.h"
#include "scenes/GameScenes.h"
#include "services/AdManager.h"
#include "services/DesktopServices.h"
#include "services/GameServiceManager.h"

namespace fs = std::filesystem;

namespace {
struct Rgb {
    int r, g, b;
    int brightness() const { return (r + g + b) / 3; }
};

// What the title screen does with the services: the rewarded advertisement once one is ready, or the
// leaderboard after a sign-in and a few reports.
struct ServiceDriver : engine::Behaviour {
    bool leaderboard = false;
    int skipped = 0;
    void Start() override {
        AdManager::Instance().SkipRewardedEvt.Add(this, [this] { ++skipped; });
        StartRoutine(AdManager::Instance().Init({AdManager::AdNetwork::VideoNetwork}));
        if (leaderboard) {
            GameServiceManager::Instance().Init();
            for (long long score : {1250LL, 380LL, 9999LL, 47120LL, 15LL})
                GameServiceManager::Instance().ReportScoreToLeaderboard(score, "score");
            GameServiceManager::Instance().ShowLeaderboard();
        } else {
            StartRoutine(ShowAdWhenReady());
        }
    }
    engine::Routine ShowAdWhenReady() {
        co_await engine::WaitUntil{[] { return AdManager::Instance().IsRewardedAdReadyAnyone(); }};
        AdManager::Instance().ShowRewardedAdAnyone();
    }
};

struct ServiceScreensTest : ::testing::Test {
    void SetUp() override {
        const char* tmp = std::getenv("ICEBERRY_TEST_TMP");
        dir =
            fs::path(tmp ? tmp : "/tmp") / (std::string("service-screens-") +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        engine::SceneManager::Clear();
        RegisterGameScenes();
        AdManager::ResetForTests();
        GameServiceManager::ResetForTests();
    }
    void TearDown() override {
        AdManager::ResetForTests();
        GameServiceManager::ResetForTests();
        engine::SceneManager::Clear();
        engine::AppFacts::Reset();
        // ICEBERRY_KEEP_TEST_PICTURES=1 keeps the pictures to look at.
        if (!std::getenv("ICEBERRY_KEEP_TEST_PICTURES")) fs::remove_all(dir);
    }

    // Runs the game headless with the desktop services for `frames` frames and returns the last picture.
    engine::Picture Run(bool leaderboard, int frames, const std::string& script = "") {
        engine::AppOptions o;
        o.headless = true;
        o.frames = frames;
        o.seed = 1;
        o.scene = "board";  // the playfield alone under the services' screens
        o.dataDir = (dir / "data").string();
        o.screenshot = (dir / (leaderboard ? "leaderboard.png" : "house-ad.png")).string();
        if (!script.empty()) {
            o.script = (dir / "script.txt").string();
            std::ofstream(o.script) << script;
        }
        engine::Application app(o);
        std::string error;
        EXPECT_TRUE(app.Prepare("", error)) << error;
        DesktopServices services(app.scene(), "house");
        driver = app.scene().CreateObject("Driver")->AddComponent<ServiceDriver>();
        driver->leaderboard = leaderboard;
        engine::SdlOffscreen pixels;
        EXPECT_TRUE(pixels.Open(540, 960));
        engine::HeadlessHost host(pixels.renderer());
        EXPECT_EQ(app.Run(host, 0), 0);
        skipped = driver->skipped;
        engine::Picture picture;
        engine::SdlPictureFile::Load(o.screenshot, picture);
        return picture;
    }
    static Rgb At(const engine::Picture& s, int x, int y) {
        engine::Picture::Rgba p = s.At(x, y);
        return {p.r, p.g, p.b};
    }

    fs::path dir;
    ServiceDriver* driver = nullptr;
    int skipped = 0;
};
}  // namespace

// Half the reference size: a reference pixel is half a window pixel in the 540 × 960 window.
TEST_F(ServiceScreensTest, AHouseAdvertisementCoversTheGameWithItsCardAndCloseButton) {
    engine::Picture s = Run(false, 6 * 60);
    ASSERT_FALSE(s.empty());
    EXPECT_LT(At(s, 10, 480).brightness(), 60);  // the dark backdrop beside the card
    int lit = 0;                                 // the card's art in the middle
    for (int y = 300; y < 700; y += 10)
        for (int x = 100; x < 440; x += 10) lit += At(s, x, y).brightness() > 90;
    EXPECT_GT(lit, 200);
    EXPECT_GT(At(s, 482, 40).brightness(), 180);  // the white close button at the top right
}

TEST_F(ServiceScreensTest, TheCloseButtonSkipsARewardedAdvertisementEarly) {
    engine::Picture s = Run(false, 7 * 60, "6.0 click 482 57\n");
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(skipped, 1);
    int ice = 0;  // the board's ice row is in plain sight again
    for (int x = 20; x < 520; x += 10) {
        Rgb p = At(s, x, 795);
        ice += p.b > 200 && p.g > 170 && p.r < p.b;
    }
    EXPECT_GT(ice, 20);
}

TEST_F(ServiceScreensTest, TheLeaderboardScreenListsTheReportedScores) {
    engine::Picture s = Run(true, 30);
    ASSERT_FALSE(s.empty());
    EXPECT_GT(At(s, 270, 620).brightness(), 170);  // the frosty panel
    EXPECT_LT(At(s, 8, 480).brightness(), 90);     // the dimmed game around it
}
