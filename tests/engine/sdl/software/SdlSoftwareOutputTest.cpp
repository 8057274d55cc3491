#include "engine/sdl/software/SdlSoftwareOutput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using engine::SdlSoftwareOutput;

namespace {
// A software renderer over a picture in memory, with a translucent picture to draw made for streaming.
struct Canvas {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* picture = nullptr;
    Canvas() {
        std::vector<Uint32> pixels(30 * 20);
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] =
                static_cast<Uint32>(i * 37 % 256) << 24 | static_cast<Uint32>(i * 2654435761u & 0xffffff);
        picture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SdlSoftwareOutput::Streaming(), 30, 20);
        SDL_UpdateTexture(picture, nullptr, pixels.data(), 30 * 4);
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
        // Something queued before the picture: it must lie under it.
        SDL_SetRenderDrawColor(renderer, 40, 90, 160, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawColor(renderer, 250, 200, 10, 255);
        const SDL_Rect band{0, 10, 64, 12};
        SDL_RenderFillRect(renderer, &band);
        const SDL_Rect clip{4, 4, 50, 36};
        SDL_RenderSetClipRect(renderer, &clip);
    }
    ~Canvas() {
        SDL_DestroyTexture(picture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};
}  // namespace

// Blended by the processor from where SDL keeps a streaming texture's pixels, the frame is SDL's own
// copy's to the bit: over what was queued before, within the renderer's clip, partly outside it too.
TEST(SdlSoftwareOutputTest, APictureBlendedByTheProcessorIsSdlsOwnCopy) {
    for (const SDL_Point at : {SDL_Point{10, 6}, SDL_Point{-8, 30}, SDL_Point{40, -5}}) {
        Canvas ours, theirs;
        ASSERT_NE(ours.renderer, nullptr);
        SdlSoftwareOutput output(ours.renderer, ours.surface);
        ASSERT_TRUE(output.BlendTexture(ours.picture, 30, 20, at.x, at.y));
        const SDL_Rect to{at.x, at.y, 30, 20};
        SDL_RenderCopy(theirs.renderer, theirs.picture, nullptr, &to);
        SDL_RenderFlush(ours.renderer);
        SDL_RenderFlush(theirs.renderer);
        EXPECT_EQ(std::memcmp(ours.surface->pixels, theirs.surface->pixels,
                              static_cast<std::size_t>(ours.surface->pitch) * 48),
                  0)
            << "at " << at.x << "," << at.y;
    }
}

// A picture with no transparent pixel, in the surface's own layout, is copied as SDL's own copy does.
TEST(SdlSoftwareOutputTest, AnOpaquePictureCopiedByTheProcessorIsSdlsOwnCopy) {
    for (const SDL_Point at : {SDL_Point{10, 6}, SDL_Point{-8, 30}}) {
        Canvas ours, theirs;
        std::vector<Uint32> pixels(20 * 16);
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = 0xff000000u | static_cast<Uint32>(i * 977);
        SDL_Texture* mine =
            SDL_CreateTexture(ours.renderer, SDL_PIXELFORMAT_RGB888, SdlSoftwareOutput::Streaming(), 20, 16);
        SDL_Texture* sdls = SDL_CreateTexture(theirs.renderer, SDL_PIXELFORMAT_RGB888,
                                              SdlSoftwareOutput::Streaming(), 20, 16);
        SDL_UpdateTexture(mine, nullptr, pixels.data(), 20 * 4);
        SDL_UpdateTexture(sdls, nullptr, pixels.data(), 20 * 4);
        SDL_SetTextureBlendMode(sdls, SDL_BLENDMODE_NONE);
        SdlSoftwareOutput output(ours.renderer, ours.surface);
        EXPECT_FALSE(output.CopyTexture(ours.picture, 30, 20, at.x, at.y));  // not the surface's layout
        ASSERT_TRUE(output.CopyTexture(mine, 20, 16, at.x, at.y));
        const SDL_Rect to{at.x, at.y, 20, 16};
        SDL_RenderCopy(theirs.renderer, sdls, nullptr, &to);
        SDL_RenderFlush(ours.renderer);
        SDL_RenderFlush(theirs.renderer);
        EXPECT_EQ(std::memcmp(ours.surface->pixels, theirs.surface->pixels,
                              static_cast<std::size_t>(ours.surface->pitch) * 48),
                  0)
            << "at " << at.x << "," << at.y;
        SDL_DestroyTexture(mine);
        SDL_DestroyTexture(sdls);
    }
}

// While the renderer draws into a texture, or for a texture SDL does not hand out, SDL draws it.
TEST(SdlSoftwareOutputTest, LeavesToSdlWhatItCannotBlend) {
    Canvas c;
    SdlSoftwareOutput output(c.renderer, c.surface);
    SDL_Texture* fixed =
        SDL_CreateTexture(c.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 8, 8);
    EXPECT_FALSE(output.BlendTexture(fixed, 8, 8, 0, 0));
    SDL_Texture* into =
        SDL_CreateTexture(c.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 8, 8);
    ASSERT_EQ(SDL_SetRenderTarget(c.renderer, into), 0);
    EXPECT_FALSE(output.BlendTexture(c.picture, 30, 20, 0, 0));
    SDL_SetRenderTarget(c.renderer, nullptr);
    EXPECT_FALSE(output.BlendTexture(c.picture, 31, 20, 0, 0));  // larger than the texture
    EXPECT_TRUE(output.BlendTexture(c.picture, 30, 20, 0, 0));
    SDL_DestroyTexture(into);
    SDL_DestroyTexture(fixed);
}
