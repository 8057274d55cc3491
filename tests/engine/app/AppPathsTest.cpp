#include "engine/app/AppPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/TempFolder.h"
#include "engine/core/LogCapture.h"

using engine::AppPaths;
namespace fs = std::filesystem;

namespace {
// A disk with every kind of place the game can be run from: a checkout with its build folder, a build
// folder outside the checkout, an installed prefix, an install unpacked somewhere else, and a stray
// "assets" folder of another program. Each real asset folder holds a language table.
struct AssetDisk {
    TempFolder root;

    std::string Path(const std::string& relative) const { return root.path() + "/" + relative; }
    void AssetFolder(const std::string& relative) const {
        fs::create_directories(Path(relative));
        TempFolder::WriteText(Path(relative) + "/language.csv", "key,ko,en\n");
    }

    AssetDisk() {
        AssetFolder("checkout/assets");
        AssetFolder("usr/share/iceberry");
        AssetFolder("staging/usr/share/iceberry");
        AssetFolder("env");
        fs::create_directories(Path("out/tests"));
        fs::create_directories(Path("tools/assets"));  // no language table, no sprites: not ours
        fs::create_directories(Path("spritesonly/assets/sprites"));
    }

    // The places of a program built in out/ from checkout/ and configured to install into usr/.
    AppPaths::AssetPlaces From(const std::string& executable) const {
        return {"", Path(executable), Path("usr/share/iceberry"), Path("checkout/assets"), Path("out")};
    }
};
}  // namespace

TEST(AppPathsTest, FindsTheAssetFolderInOrder) {
    AssetDisk disk;
    struct Case {
        const char* executable;
        const char* expected;
    };
    const Case cases[] = {
        {"checkout/build/release/iceberry", "checkout/assets"},         // a build inside the checkout
        {"checkout/build/release/tests/app_tests", "checkout/assets"},  // its tests
        {"staging/usr/bin/iceberry", "staging/usr/share/iceberry"},     // a package unpacked anywhere
        {"usr/bin/iceberry", "usr/share/iceberry"},                     // the install itself
        {"out/iceberry", "checkout/assets"},  // a build elsewhere: its checkout before the installed copy
        {"out/tests/app_tests", "checkout/assets"},
        {"opt/games/iceberry", "usr/share/iceberry"},        // copied out of the build: the installed copy
        {"tools/bin/iceberry", "usr/share/iceberry"},        // a stray assets/ without our files is passed by
        {"spritesonly/bin/iceberry", "spritesonly/assets"},  // sprites alone are enough
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppPaths::FindAssetDir(disk.From(c.executable)), disk.Path(c.expected)) << c.executable;
}

TEST(AppPathsTest, EnvironmentWinsAndAStrangeOneIsReported) {
    AssetDisk disk;
    auto places = disk.From("checkout/build/release/iceberry");
    places.environment = disk.Path("env");
    engine::LogCapture log;
    EXPECT_EQ(AppPaths::FindAssetDir(places), disk.Path("env"));
    EXPECT_TRUE(log.lines().empty());

    // Asked for explicitly, so it is used even so; the line says why nothing will load.
    places.environment = disk.Path("tools");
    EXPECT_EQ(AppPaths::FindAssetDir(places), disk.Path("tools"));
    EXPECT_TRUE(log.Contains("ICEBERRY_ASSETS: '" + disk.Path("tools") + "' has no language.csv"));
}

TEST(AppPathsTest, FallsBackWhenTheConfiguredFoldersAreGone) {
    AssetDisk disk;
    auto places = disk.From("out/iceberry");
    places.source = disk.Path("moved-checkout/assets");
    EXPECT_EQ(AppPaths::FindAssetDir(places), disk.Path("usr/share/iceberry"));
    places.installed.clear();
    EXPECT_EQ(AppPaths::FindAssetDir(places), "assets");
    places = {};
    EXPECT_EQ(AppPaths::FindAssetDir(places), "assets");
}

TEST(AppPathsTest, ThisBuildFindsItsOwnAssets) {
    const std::string dir = AppPaths::FindAssetDir(AppPaths::DefaultPlaces());
    EXPECT_TRUE(fs::is_regular_file(dir + "/language.csv")) << dir;
}
