#include "engine/sdl/SpriteRaster.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/app/AppPaths.h"
#include "engine/render/SvgWork.h"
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

// A small file can still ask for minutes of work (a dash pattern far too fine to see, shapes over the
// whole picture again and again): refused at once, naming the file and why. The game's own sprites pass at
// the sizes a full-screen window draws them.
TEST(SpriteRasterTest, AnSvgThatWouldTakeTooLongIsRefusedWithoutRasterising) {
    const std::string folder = TempFolder("work");
    struct Case {
        const char* name;
        std::string body;
    };
    std::string layers;
    for (int i = 0; i < 150; ++i) layers += "<rect width='100' height='100' fill='#123'/>";
    const Case cases[] = {
        {"dashes",
         "<path d='M10,10 L90,10 L90,90 L10,90 Z' fill='none' stroke='#000' stroke-dasharray='0.00001'/>"},
        {"layers", layers},
    };
    for (const Case& c : cases) {
        const std::string path = folder + "/" + c.name + ".svg";
        std::ofstream(path) << "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 100'>" << c.body
                            << "</svg>";
        auto start = std::chrono::steady_clock::now();
        SpriteRaster::Result r = SpriteRaster::Make(c.name, path, 1024, 1024, nullptr);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << c.name;
        EXPECT_TRUE(r.pixels.empty()) << c.name;
        EXPECT_NE(r.error.find(path), std::string::npos) << r.error;
        EXPECT_NE(r.error.find("more than"), std::string::npos) << r.error;
    }

    std::ifstream sizes(AppPaths::Asset("sprites/sizes-540x960.txt"));
    std::string name;
    int width = 0, height = 0, age = 0, checked = 0;
    while (sizes >> name >> width >> height >> age) {
        std::ifstream in(Sprite(name));
        std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(SvgWork::Refusal(svg, width * 2, height * 2), "") << name;
        ++checked;
    }
    EXPECT_GT(checked, 50);
}

// The pixel cache reads only whole regular files of a picture's size: a FIFO there (which would block a
// read for ever) or a link to an endless device (which would fill the memory) is a miss.
TEST(SpriteRasterTest, TheCacheTakesOnlyRegularFilesOfAPicturesSize) {
    const std::string folder = TempFolder("cache-odd");
    SpritePixelCache cache(folder);
    SpriteRaster::Result fresh = SpriteRaster::Make("coin_gold", Sprite("coin_gold"), 39, 39, &cache);
    ASSERT_TRUE(fresh.error.empty()) << fresh.error;
    const std::string file = folder + "/coin_gold-39x39.px";
    const std::string sizes = folder + "/sizes-540x960.txt";
    std::filesystem::remove(file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", sizes);
    auto start = std::chrono::steady_clock::now();
    SpriteRaster::Result read = SpriteRaster::Make("coin_gold", Sprite("coin_gold"), 39, 39, &cache);
    EXPECT_TRUE(cache.Recall(540, 960).empty());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_FALSE(read.fromCache);
    EXPECT_EQ(read.pixels.pixels, fresh.pixels.pixels);
}
