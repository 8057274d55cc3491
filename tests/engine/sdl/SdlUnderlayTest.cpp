#include "engine/sdl/SdlUnderlay.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/render/DimmingAhead.h"
#include "engine/sdl/SdlPageToucher.h"
#include "engine/sdl/SdlSoftwareOutput.h"

using engine::DimmingAhead;
using engine::SdlPageToucher;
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

// The strips come one a frame, while the same dimmed view shows again or from when a dimmer is
// expected, until the view is covered; a cover fading (a new dimmed view each frame) makes none, and a
// view of another size (the window resized) starts them afresh.
TEST_F(SdlUnderlayTest, MakesItsStripsOneAFrameWhileADimmedViewStaysOrOneIsExpected) {
    const SDL_Rect view{0, 0, 540, 960}, smaller{0, 0, 540, 480};
    const int all = SdlUnderlay::StripsFor(540, 960);
    ASSERT_GT(all, 2);
    {
        SdlUnderlay underlay(renderer, *output);
        underlay.Grow(view, false, 0);
        EXPECT_EQ(underlay.strips(), 0);  // nothing dims, nothing expected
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
    SdlUnderlay underlay(renderer, *output);
    DimmingAhead::Expect();
    for (int i = 1; i <= all + 3; ++i) {
        underlay.Grow(view, false, 0);
        EXPECT_EQ(underlay.strips(), std::min(i, all));
    }
    // An expectation of a renderer made later is not this one's.
    DimmingAhead::Expect();
    SdlUnderlay later(renderer, *output);
    later.Grow(view, false, 0);
    EXPECT_EQ(later.strips(), 0);
}

// Kept only once every strip is made, and copied only for the same commands and view size, as it was kept
// however many frames go by.
TEST_F(SdlUnderlayTest, KeepsTheViewOnceItsStripsAreMadeAndCopiesItForTheSameCommands) {
    const SDL_Rect view{0, 0, 540, 960};
    SdlUnderlay underlay(renderer, *output);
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
    // Frames go by, each touching a share of the strips' pages to keep them at hand: every page is
    // touched, and the picture stays as kept.
    SdlPageToucher toucher(64);
    std::size_t touched = 0;
    for (int frame = 0; frame < 2 * underlay.strips(); ++frame) {
        underlay.Grow(view, true, 7);
        toucher.BeginFrame();
        underlay.Offer(toucher);
        toucher.EndFrame();
        touched += toucher.touched();
    }
    EXPECT_GE(touched, std::size_t{540} * 960 * 4 / SdlPageToucher::PageBytes);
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
