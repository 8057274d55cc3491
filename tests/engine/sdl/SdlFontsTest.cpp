#include "engine/sdl/SdlFonts.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/AppPaths.h"
#include "engine/core/LogCapture.h"

using namespace engine;

namespace {
// The game's own fonts in an asset folder of the test's.
struct SdlFontsTest : ::testing::Test {
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0);
        const char* tmp = std::getenv("ICEBERRY_TEST_TMP");
        assets = std::string(tmp ? tmp : "/tmp") + "/fonts-test-assets";
        std::filesystem::remove_all(assets);
        std::filesystem::create_directories(assets + "/fonts");
        before = AppPaths::assetDir();
        AppPaths::SetAssetDir(assets);
    }
    void TearDown() override {
        AppPaths::SetAssetDir(before);
        TTF_Quit();
    }
    std::string assets, before;
};
}  // namespace

// A damaged font in the game's assets costs its face only its look: the installed Nanum font draws it.
TEST_F(SdlFontsTest, ABrokenFontFileGivesWayToTheInstalledOne) {
    std::ofstream(assets + "/fonts/bold.ttf") << "not a font at all";
    ASSERT_EQ(SdlFonts::FilesFor("bold").front(), assets + "/fonts/bold.ttf");
    SdlFonts fonts;
    LogCapture log;
    TTF_Font* bold = fonts.Get("bold", 30);
    ASSERT_NE(bold, nullptr);
    EXPECT_EQ(log.Count("Cannot open the font " + assets + "/fonts/bold.ttf", true), 1);
    EXPECT_TRUE(log.Contains("using /usr/share/fonts/truetype/nanum/"));
    EXPECT_EQ(TTF_FontHeight(bold) > 0, true);
    // Opened once: other sizes are the same font set to them, and nothing more is said.
    EXPECT_EQ(fonts.Get("bold", 60), bold);
    EXPECT_GT(TTF_FontHeight(bold), 50);
    EXPECT_EQ(fonts.Get("bold", 30), bold);
    EXPECT_EQ(log.lines().size(), 1u);
}
