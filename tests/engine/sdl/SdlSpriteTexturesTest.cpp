#include "engine/sdl/SdlSpriteTextures.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdl/SpritePixelCache.h"

using namespace engine;

namespace {
// A software renderer of its own, and a cache folder new to each test.
struct SdlSpriteTexturesTest : ::testing::Test {
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        const char* tmp = std::getenv("ICEBERRY_TEST_TMP");
        folder = std::string(tmp ? tmp : "/tmp") + "/sprite-textures-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(folder);
    }
    void TearDown() override {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        SDL_Quit();
    }
    std::unique_ptr<SdlSpriteTextures> Make(bool background, std::string shipped = {}) {
        return std::make_unique<SdlSpriteTextures>(
            renderer, SdlSpriteTextures::Settings{background, folder, std::move(shipped)});
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::string folder;
};
}  // namespace

// In a window a size not made yet is drawn from the nearest picture; the worker makes its own once it
// stays, never the sizes a bounce passes through.
TEST_F(SdlSpriteTexturesTest, ANewSizeIsDrawnFromTheNearestPictureAndMadeOnlyOnceItStays) {
    auto sprites = Make(true);
    SdlSpriteTextures::Picture& first = sprites->Get("coin_gold", 40, 40);
    ASSERT_NE(first.texture, nullptr);  // nothing to stand in: made at once
    EXPECT_EQ(first.askedWidth, 40);
    for (int frame = 0; frame < 120; ++frame) {  // a bounce, two seconds long
        sprites->BeginFrame();
        const float side = 40.0f + static_cast<float>(frame % 6);
        EXPECT_EQ(sprites->Get("coin_gold", side, side).askedWidth, 40);
    }
    sprites->FinishBackgroundWork();
    EXPECT_EQ(sprites->pictureCount("coin_gold"), 1);
    for (int frame = 0; frame < 31; ++frame) {  // a size that stays half a second
        sprites->BeginFrame();
        EXPECT_EQ(sprites->Get("coin_gold", 44, 44).askedWidth, 40);
    }
    sprites->FinishBackgroundWork();
    sprites->BeginFrame();
    EXPECT_EQ(sprites->Get("coin_gold", 44, 44).askedWidth, 44);
    EXPECT_EQ(sprites->pictureCount("coin_gold"), 2);
    // Far outside what may stand in: made at once.
    EXPECT_EQ(sprites->Get("coin_gold", 200, 200).askedWidth, 200);
}

// A run remembers the sizes it drew for its window (not those of what it shows seldom); the next one makes
// them ahead, from the pixel cache.
TEST_F(SdlSpriteTexturesTest, TheSizesDrawnAreMadeAheadAtTheNextStartFromTheCache) {
    {
        auto run = Make(true);
        run->PrepareRemembered(540, 960);
        run->Get("bomb", 45, 45);
        run->Get("fish", 54, 36);
        run->Prepare("tile_ice", 156, 53);            // made ahead, never drawn
        run->Get("coin_gold", 40, 40, false, false);  // shown seldom (an advertisement's card)
        run->FinishBackgroundWork();
        EXPECT_EQ(run->rasterisations(), 4);
    }
    auto next = Make(true);
    next->PrepareRemembered(540, 960);
    next->FinishBackgroundWork();
    EXPECT_EQ(next->pictureCount("bomb"), 1);
    EXPECT_EQ(next->pictureCount("fish"), 1);
    EXPECT_EQ(next->pictureCount("tile_ice"), 0);
    EXPECT_EQ(next->pictureCount("coin_gold"), 0);
    EXPECT_EQ(next->Get("bomb", 45, 45).askedWidth, 45);
    EXPECT_EQ(next->rasterisations(), 0);  // read back, not rasterised
    // Another window size remembers its own.
    auto other = Make(true);
    other->PrepareRemembered(1080, 1920);
    other->FinishBackgroundWork();
    EXPECT_EQ(other->pictureCount("bomb"), 0);
}

// Each way of drawing a small picture has a texture that needs no work from SDL: mirrored copies hold the
// mirror image, tinted and faded copies hold the colour in their pixels; a fade paints one copy over.
// A first start has no sizes of its own: the ones the game ships for its window are made ahead; once it
// has its own, those are.
TEST_F(SdlSpriteTexturesTest, AFirstStartMakesAheadTheSizesTheGameShipsForItsWindow) {
    const std::string shipped = folder + "-shipped";
    std::filesystem::create_directories(shipped);
    std::ofstream(shipped + "/sizes-540x960.txt") << "bomb 45 45 0\nfish 54 36 0\nno such line\n";
    {
        auto first = Make(true, shipped);
        first->PrepareRemembered(540, 960);
        first->FinishBackgroundWork();
        EXPECT_EQ(first->pictureCount("bomb"), 1);
        EXPECT_EQ(first->pictureCount("fish"), 1);
        first->Get("fish", 54, 36);  // drawn: remembered as this run's own
    }
    auto other = Make(true, shipped);
    other->PrepareRemembered(1080, 1920);  // nothing shipped for that window
    other->FinishBackgroundWork();
    EXPECT_EQ(other->pictureCount("bomb"), 0);
    auto next = Make(true, shipped);
    next->PrepareRemembered(540, 960);
    next->FinishBackgroundWork();
    EXPECT_EQ(next->pictureCount("fish"), 1);
    EXPECT_EQ(next->rasterisations(), 0);  // from the pixel cache
    std::filesystem::remove_all(shipped);
}

TEST_F(SdlSpriteTexturesTest, EachWayOfDrawingHasATextureHoldingItsMirrorAndItsColour) {
    auto sprites = Make(false);
    SdlSpriteTextures::Picture& p = sprites->Get("penguin_run0", 60, 52);
    bool inked = false;
    sprites->BeginFrame();
    EXPECT_EQ(sprites->TextureFor(p, false, false, SdlTintedCopies::white, inked), p.texture);
    EXPECT_TRUE(inked);
    EXPECT_EQ(p.kept, nullptr);  // drawn as it is: its pixels are not looked for
    SDL_Texture* mirrored = sprites->TextureFor(p, true, false, SdlTintedCopies::white, inked);
    ASSERT_NE(p.kept, nullptr);     // found for its first copy
    EXPECT_TRUE(p.pixels.empty());  // where SDL keeps them: no second copy
    ASSERT_NE(mirrored, p.texture);
    EXPECT_EQ(sprites->TextureFor(p, true, false, SdlTintedCopies::white, inked), mirrored);  // made once
    const std::uint32_t orange = SdlTintedCopies::Key(250, 120, 30, 255);
    SDL_Texture* dyed = sprites->TextureFor(p, true, false, orange, inked);
    EXPECT_TRUE(inked);
    EXPECT_NE(dyed, mirrored);
    EXPECT_EQ(sprites->TextureFor(p, true, false, orange, inked), dyed);
    // A fade asks a new alpha every frame: one copy is painted over, none is made.
    for (int a = 250; a > 200; a -= 10) {
        sprites->BeginFrame();
        sprites->TextureFor(p, false, false,
                            SdlTintedCopies::Key(255, 255, 255, static_cast<std::uint8_t>(a)), inked);
        EXPECT_TRUE(inked);
    }
    EXPECT_EQ(p.tinted[0].size(), 1);

    // Drawn unblended into the renderer's surface, the dyed mirror's row is the picture's row reversed and
    // tinted as SDL tints.
    SDL_SetTextureBlendMode(dyed, SDL_BLENDMODE_NONE);
    SDL_Rect at{0, 0, p.width, p.height};
    SDL_RenderCopy(renderer, dyed, nullptr, &at);
    SDL_RenderFlush(renderer);
    const int y = p.height / 2;
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    int same = 0;
    for (int x = 0; x < p.width; ++x) {
        std::uint32_t expected = 0;
        SdlTintedCopies::Tint(&p.kept[static_cast<size_t>(y * p.width + p.width - 1 - x)], &expected, 1,
                              orange);
        same += row[x] == expected;
    }
    EXPECT_EQ(same, p.width);
}

// A popup's panel is as large as what is put together from it: once put together for its box it gives its
// texture up, and is made again (from the pixel cache) only for a box it has no picture for.
TEST_F(SdlSpriteTexturesTest, ALargeSlicedPictureGivesItsTextureUpOncePutTogether) {
    auto sprites = Make(false);
    SdlSpriteTextures::Picture& p = sprites->Get("ui_panel", 400, 500, true);
    ASSERT_NE(p.texture, nullptr);
    auto cutOf = [&](int width, int height) {
        SdlSliceComposer::Cut cut;
        cut.sourceX = {0, 80, p.width - 80, p.width};
        cut.sourceY = {0, 80, p.height - 80, p.height};
        cut.x = {0, 80, width - 80, width};
        cut.y = {0, 80, height - 80, height};
        return cut;
    };
    bool inked = false;
    ASSERT_NE(sprites->SlicedTexture(p, cutOf(400, 520), SdlTintedCopies::white, inked), nullptr);
    EXPECT_TRUE(p.released);
    EXPECT_EQ(p.texture, nullptr);
    const int rasterised = sprites->rasterisations();
    EXPECT_NE(sprites->SlicedTexture(p, cutOf(400, 520), SdlTintedCopies::white, inked), nullptr);
    EXPECT_NE(sprites->SlicedTexture(p, cutOf(420, 500), SdlTintedCopies::white, inked),
              nullptr);  // made again
    EXPECT_EQ(sprites->compositions(), 2);
    EXPECT_EQ(sprites->rasterisations(), rasterised);                // read back from the pixel cache
    EXPECT_NE(sprites->Get("ui_panel", 400, 500).texture, nullptr);  // drawn as it is: made again
}

// A number label's copies are made as roomy as the label: a longer number (a score fading out after a
// wider one) paints a copy over instead of making every copy anew in the middle of a round.
TEST_F(SdlSpriteTexturesTest, RoomyTintedCopiesArePaintedOverByLongerPixels) {
    SdlTintedCopies copies;
    copies.Reserve(64, 16);
    std::vector<std::uint32_t> pixels(64 * 16, 0xffffffffu), scratch;
    SDL_Texture* shorter =
        copies.For(renderer, pixels.data(), 20, 16, SdlTintedCopies::Key(255, 200, 0, 255), 1, scratch);
    ASSERT_NE(shorter, nullptr);
    SDL_Texture* longer =
        copies.For(renderer, pixels.data(), 60, 16, SdlTintedCopies::Key(255, 200, 0, 128), 2, scratch);
    EXPECT_EQ(longer, shorter);
    EXPECT_EQ(copies.size(), 1);
    // Larger than the room: made afresh.
    std::vector<std::uint32_t> wide(80 * 16, 0xffffffffu);
    EXPECT_NE(copies.For(renderer, wide.data(), 80, 16, SdlTintedCopies::Key(255, 200, 0, 64), 3, scratch),
              nullptr);
    EXPECT_EQ(copies.size(), 1);
}
