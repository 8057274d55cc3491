/*
 * Stretches one picture by the same cut in two ways and compares the results. Its pixels go to
 * Compose as a texture, whose result is read back, and straight from memory to ComposePixels. Both
 * buffers must match in size before they are compared channel by channel.
 */
#include "engine/sdl/software/SdlSliceComposer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/sdl/software/SdlTextureReader.h"

using engine::SdlSliceComposer;

// A pose put together by the processor matches what the renderer puts together from the same pieces:
// corners unchanged, stretched edges and middle within a few levels, for a box larger and one smaller.
TEST(SdlSliceComposerTest, APosePutTogetherByTheProcessorMatchesTheRenderers) {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // SDL reads this hint when a texture is created, so it has to come before the textures below.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 128, 128, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    // A 40 × 30 picture whose colour changes smoothly, opaque but for a soft left edge.
    const int w = 40, h = 30;
    std::vector<std::uint32_t> pixels(w * h);
    // No channel spills into the next: the largest values are 39 * 6 = 234, 29 * 8 = 232 and 128 +
    // 39 + 29 = 196.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[y * w + x] = (std::uint32_t(x < 4 ? 60 * x + 15 : 255) << 24) |
                                std::uint32_t(x * 6) << 16 | std::uint32_t(y * 8) << 8 |
                                std::uint32_t(128 + x + y);
    SDL_Texture* picture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    SDL_UpdateTexture(picture, nullptr, pixels.data(), w * 4);
    for (int width : {70, 34}) {
        SdlSliceComposer::Cut cut;
        cut.sourceX = {0, 10, 30, 40};
        cut.sourceY = {0, 8, 22, 30};
        // The 20 middle columns grow to 50 at width 70 (10 to 60) and shrink to 14 at width 34 (10
        // to 24).
        cut.x = {0, 10, width - 10, width};
        cut.y = {0, 8, 45 - 8, 45};
        SDL_Texture* made = SdlSliceComposer::Compose(renderer, picture, cut);
        ASSERT_NE(made, nullptr);
        std::vector<std::uint32_t> theirs, mine;
        ASSERT_TRUE(engine::SdlTextureReader::Read(renderer, made, cut.width(), cut.height(), theirs));
        SdlSliceComposer::ComposePixels(pixels.data(), w, h, cut, mine);
        ASSERT_EQ(mine.size(), theirs.size());
        int worst = 0;
        for (int y = 0; y < cut.height(); ++y)
            for (int x = 0; x < cut.width(); ++x) {
                const std::uint32_t a = mine[y * cut.width() + x], b = theirs[y * cut.width() + x];
                for (int shift = 0; shift < 32; shift += 8)
                    worst = std::max(worst, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
                // The top left corner starts at 0 in picture and box alike, so x and y serve both;
                // only the row length differs.
                if (x < 10 && y < 8) {
                    EXPECT_EQ(a, pixels[y * w + x]) << "corner pixel " << x << "," << y;
                }
            }
        EXPECT_LE(worst, 12) << "box " << width << " wide";
        SDL_DestroyTexture(made);
    }
    // Textures go before their renderer, which frees any it still has, and the surface it draws on
    // goes last.
    SDL_DestroyTexture(picture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    SDL_Quit();
}
