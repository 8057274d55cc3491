/*
 * Rasterises sprite drawings through SpriteRaster::Make and checks what a SpritePixelCache on disk
 * may give back. One test draws a sprite, reads it again from the cache, then damages the cache
 * file in several ways and expects the same pixels without a cache hit. The other hands Make an
 * oversized SVG and a missing one, with no cache, and looks at the error text. Both work in
 * temporary folders emptied at the start, so the first drawing has to be a cache miss.
 */
#include "engine/sdl/SpriteRaster.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/AppPaths.h"
#include "engine/sdl/SpritePixelCache.h"

using namespace engine;

namespace {
// Empties the folder before use, since a cache file left by an earlier run would turn the first
// Make into a hit. Two tests sharing a name would wipe each other's files.
std::string TempFolder(const std::string& name) {
    const char* tmp = std::getenv("ICEBERRY_TEST_TMP");
    std::string dir = std::string(tmp ? tmp : "/tmp") + "/sprite-raster-" + name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}
std::string Sprite(const std::string& name) {
    return AppPaths::Asset("sprites/" + name + ".svg");
}
}  // namespace

// What the cache gives back is the picture it was given, or nothing: never a damaged or a stale one.
TEST(SpriteRasterTest, TheCacheGivesBackThePictureOrNothingWhateverHappenedToItsFile) {
    const std::string folder = TempFolder("cache");
    SpritePixelCache cache(folder);
    SpriteRaster::Result fresh = SpriteRaster::Make("coin_gold", Sprite("coin_gold"), 39, 39, &cache);
    ASSERT_TRUE(fresh.error.empty()) << fresh.error;
    EXPECT_FALSE(fresh.fromCache);
    SpriteRaster::Result again = SpriteRaster::Make("coin_gold", Sprite("coin_gold"), 39, 39, &cache);
    EXPECT_TRUE(again.fromCache);
    EXPECT_EQ(again.pixels.pixels, fresh.pixels.pixels);
    EXPECT_EQ(again.opaque, fresh.opaque);

    // The cache names its file after the sprite's key and the pixel size asked for; the damages
    // below must hit exactly this file.
    const std::string file = folder + "/coin_gold-39x39.px";
    const auto size = std::filesystem::file_size(file);
    struct Damage {
        const char* what;
        void (*apply)(const std::string& path, std::uintmax_t size);
    };
    const Damage damages[] = {
        {"cut short", [](const std::string& p, std::uintmax_t n) { std::filesystem::resize_file(p, n / 2); }},
        {"a longer tail",
         [](const std::string& p, std::uintmax_t) { std::ofstream(p, std::ios::app) << "x"; }},
        {"a pixel changed",
         [](const std::string& p, std::uintmax_t n) {
             // Opening for both reading and writing keeps the file's length, so a check of the
             // length alone would not notice this byte.
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(static_cast<std::streamoff>(n - 7));
             f.put('\x5a');
         }},
        {"the size in its head changed",
         [](const std::string& p, std::uintmax_t) {
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(16);
             f.put('\x02');
         }},
        {"empty", [](const std::string& p, std::uintmax_t) { std::ofstream(p, std::ios::trunc); }},
        {"not a picture",
         [](const std::string& p, std::uintmax_t) { std::ofstream(p, std::ios::trunc) << "<svg/>"; }},
    };
    for (const Damage& d : damages) {
        SpriteRaster::Make("coin_gold", Sprite("coin_gold"), 39, 39, &cache);  // a sound file again
        // Shows that the last round's damage has been written over, so that damages do not add up.
        ASSERT_EQ(std::filesystem::file_size(file), size);
        d.apply(file, size);
        SpriteRaster::Result read = SpriteRaster::Make("coin_gold", Sprite("coin_gold"), 39, 39, &cache);
        EXPECT_FALSE(read.fromCache) << d.what;
        EXPECT_EQ(read.pixels.pixels, fresh.pixels.pixels) << d.what;
    }

    // A changed drawing is rasterised anew, not read back from the old one's pixels.
    const std::string changed = folder + "/coin_gold.svg";
    // Same key and same size, hence the same cache file name: the lookup must notice that the
    // drawing itself is another.
    std::filesystem::copy_file(Sprite("bomb"), changed);
    SpriteRaster::Result other = SpriteRaster::Make("coin_gold", changed, 39, 39, &cache);
    EXPECT_FALSE(other.fromCache);
    EXPECT_NE(other.pixels.pixels, fresh.pixels.pixels);
}

// A huge drawing would hold the game for seconds: refused at once, with the file and the limit named.
TEST(SpriteRasterTest, AnSvgLargerThanTheLimitIsRefusedWithoutRasterising) {
    const std::string folder = TempFolder("huge");
    const std::string path = folder + "/huge.svg";
    {
        std::ofstream out(path);
        out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\"><path d=\"M0,0";
        // Stops once the limit is reached, and the closing tag then takes the file past it. The
        // points are scattered over the picture: i = 14 gives 6,250.
        for (int i = 0; out.tellp() < static_cast<std::streamoff>(SpriteRaster::maxFileSize); ++i)
            out << " L" << (i * 37) % 512 << "," << (i * 91) % 512;
        out << " Z\" fill=\"#f00\"/></svg>";
    }
    auto start = std::chrono::steady_clock::now();
    SpriteRaster::Result r = SpriteRaster::Make("huge", path, 512, 512, nullptr);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_TRUE(r.pixels.empty());
    EXPECT_NE(r.error.find(path), std::string::npos) << r.error;
    // The file is sized from maxFileSize but the wording is spelled out here, so the two have to
    // agree.
    EXPECT_NE(r.error.find("more than the 64 KiB"), std::string::npos) << r.error;

    SpriteRaster::Result missing = SpriteRaster::Make("none", folder + "/none.svg", 10, 10, nullptr);
    EXPECT_NE(missing.error.find("none.svg"), std::string::npos);
}
