#include "engine/sdl/software/SdlUnderlay.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/sdl/software/SdlSoftwareOutput.h"

using engine::SdlSoftwareOutput;
using engine::SdlUnderlay;

namespace {
struct SdlUnderlayTest : ::testing::Test {
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        output = std::make_unique<SdlSoftwareOutput>(renderer, surface);
    }
    void TearDown() override {
        output.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlSoftwareOutput> output;
};
}  // namespace

// The strips come one a frame, while the same dimmed view shows again, until the view is covered; a
// cover fading (a new dimmed view each frame) makes none, and a view of another size (the window resized)
// starts them afresh. Made ahead (a window's), they come for whatever view shows, and again for a new size.
TEST_F(SdlUnderlayTest, MakesItsStripsOneAFrameWhileADimmedViewStaysOrAhead) {
    const SDL_Rect view{0, 0, 540, 960}, smaller{0, 0, 540, 480};
    const int all = SdlUnderlay::StripsFor(540, 960), half = SdlUnderlay::StripsFor(540, 480);
    ASSERT_GT(all, 2);
    {
        SdlUnderlay underlay(renderer, *output, false);
        underlay.Grow(view, false, 0);
        EXPECT_EQ(underlay.strips(), 0);  // nothing dims
        for (std::uint64_t fading = 1; fading < 5; ++fading) underlay.Grow(view, true, fading);
        EXPECT_EQ(underlay.strips(), 0);
        underlay.Grow(view, true, 9);  // shows a first time
        underlay.Grow(view, true, 9);
        underlay.Grow(view, true, 9);
        EXPECT_EQ(underlay.strips(), 2);
        underlay.Grow(view, false, 0);
        underlay.Grow(view, true, 9);
        EXPECT_EQ(underlay.strips(), 2);  // the popup closed and opened again: shown a first time
        underlay.Grow(smaller, true, 9);
        EXPECT_EQ(underlay.strips(), 1);
    }
    SdlUnderlay ahead(renderer, *output, true);
    for (int i = 1; i <= all + 3; ++i) {
        ahead.Grow(view, false, 0);
        EXPECT_EQ(ahead.strips(), std::min(i, all));
    }
    for (int i = 1; i <= half + 3; ++i) ahead.Grow(smaller, false, 0);
    EXPECT_EQ(ahead.strips(), half);
}

// Kept only once every strip is made, and copied only for the same commands and view size, as it was kept
// however many frames go by.
TEST_F(SdlUnderlayTest, KeepsTheViewOnceItsStripsAreMadeAndCopiesItForTheSameCommands) {
    const SDL_Rect view{0, 0, 540, 960};
    SdlUnderlay underlay(renderer, *output, false);
    underlay.Grow(view, true, 7);
    underlay.Grow(view, true, 7);
    underlay.Keep(7, view);
    EXPECT_EQ(underlay.pictures(), 0);
    EXPECT_FALSE(underlay.Draw(7, view));
    while (underlay.strips() < SdlUnderlay::StripsFor(540, 960)) underlay.Grow(view, true, 7);
    // A view of a few colours, kept, painted over, and copied back as it was.
    const Uint32 sky = SDL_MapRGB(surface->format, 20, 40, 90),
                 ice = SDL_MapRGB(surface->format, 200, 230, 250);
    SDL_FillRect(surface, nullptr, sky);
    const SDL_Rect floe{100, 700, 300, 150};
    SDL_FillRect(surface, &floe, ice);
    underlay.Keep(7, view);
    EXPECT_EQ(underlay.pictures(), 1);
    SDL_FillRect(surface, nullptr, 0);
    // Frames go by: the picture stays as kept.
    for (int frame = 0; frame < 2 * underlay.strips(); ++frame) underlay.Grow(view, true, 7);
    EXPECT_TRUE(underlay.Draw(7, view));
    SDL_RenderFlush(renderer);
    const auto* pixels = static_cast<const Uint32*>(surface->pixels);
    const int stride = surface->pitch / 4;
    EXPECT_EQ(pixels[0], sky);
    EXPECT_EQ(pixels[959 * stride + 539], sky);
    EXPECT_EQ(pixels[700 * stride + 100], ice);
    EXPECT_EQ(pixels[849 * stride + 399], ice);
    EXPECT_EQ(pixels[850 * stride + 399], sky);
    EXPECT_FALSE(underlay.Draw(8, view));
    EXPECT_FALSE(underlay.Draw(7, SDL_Rect{0, 0, 540, 900}));
}
