#include "engine/sdl/SdlSpriteTextures.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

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
    std::unique_ptr<SdlSpriteTextures> Make(bool background) {
        return std::make_unique<SdlSpriteTextures>(renderer, SdlSpriteTextures::Settings{background, folder});
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::string folder;
};
}  // namespace

// In a window a size not made yet is drawn from the nearest picture while the worker makes its own.
TEST_F(SdlSpriteTexturesTest, ANewSizeIsDrawnFromTheNearestPictureUntilItsOwnIsMade) {
    auto sprites = Make(true);
    SdlSpriteTextures::Picture& first = sprites->Get("coin_gold", 40, 40);
    ASSERT_NE(first.texture, nullptr);  // nothing to stand in: made at once
    EXPECT_EQ(first.askedWidth, 40);
    SdlSpriteTextures::Picture& standIn = sprites->Get("coin_gold", 44, 44);
    EXPECT_EQ(standIn.askedWidth, 40);
    sprites->FinishBackgroundWork();
    EXPECT_EQ(sprites->Get("coin_gold", 44, 44).askedWidth, 44);
    EXPECT_EQ(sprites->pictureCount("coin_gold"), 2);
    // Far outside what may stand in: made at once.
    EXPECT_EQ(sprites->Get("coin_gold", 200, 200).askedWidth, 200);
}

// A run remembers the sizes it drew for its window; the next one makes them ahead, from the pixel cache.
TEST_F(SdlSpriteTexturesTest, TheSizesDrawnAreMadeAheadAtTheNextStartFromTheCache) {
    {
        auto run = Make(true);
        run->PrepareRemembered(540, 960);
        run->Get("bomb", 45, 45);
        run->Get("fish", 54, 36);
        run->Prepare("tile_ice", 156, 53);  // made ahead, never drawn
        run->FinishBackgroundWork();
        EXPECT_EQ(run->rasterisations(), 3);
    }
    auto next = Make(true);
    next->PrepareRemembered(540, 960);
    next->FinishBackgroundWork();
    EXPECT_EQ(next->pictureCount("bomb"), 1);
    EXPECT_EQ(next->pictureCount("fish"), 1);
    EXPECT_EQ(next->pictureCount("tile_ice"), 0);
    EXPECT_EQ(next->Get("bomb", 45, 45).askedWidth, 45);
    EXPECT_EQ(next->rasterisations(), 0);  // read back, not rasterised
    // Another window size remembers its own.
    auto other = Make(true);
    other->PrepareRemembered(1080, 1920);
    other->FinishBackgroundWork();
    EXPECT_EQ(other->pictureCount("bomb"), 0);
}

TEST_F(SdlSpriteTexturesTest, EachWayOfDrawingHasItsTextureAndAMirroredOneIsTheMirrorImage) {
    auto sprites = Make(false);
    SdlSpriteTextures::Picture& p = sprites->Get("penguin_run0", 60, 52);
    ASSERT_FALSE(p.pixels.empty());
    EXPECT_EQ(sprites->TextureFor(p, false, false, false, false), p.texture);
    SDL_Texture* mirrored = sprites->TextureFor(p, true, false, false, false);
    ASSERT_NE(mirrored, p.texture);
    EXPECT_EQ(sprites->TextureFor(p, true, false, false, false), mirrored);  // made once
    // Dyed as well as white in one frame: each way has its texture.
    SDL_Texture* dyed = sprites->TextureFor(p, false, false, true, false);
    EXPECT_NE(dyed, p.texture);
    EXPECT_NE(dyed, mirrored);
    EXPECT_EQ(sprites->TextureFor(p, false, false, false, false), p.texture);
    // Drawn into the renderer's surface unblended, the mirror's row is the picture's row reversed.
    SDL_SetTextureBlendMode(mirrored, SDL_BLENDMODE_NONE);
    SDL_Rect at{0, 0, p.width, p.height};
    SDL_RenderCopy(renderer, mirrored, nullptr, &at);
    SDL_RenderFlush(renderer);
    const int y = p.height / 2;
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    int same = 0;
    for (int x = 0; x < p.width; ++x)
        same += row[x] == p.pixels[static_cast<size_t>(y * p.width + p.width - 1 - x)];
    EXPECT_EQ(same, p.width);
}
