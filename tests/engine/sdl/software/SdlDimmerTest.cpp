#include "engine/sdl/software/SdlDimmer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

using engine::SdlDimmer;

namespace {
using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

// Every value in every byte of a pixel: x runs through red and (reversed) green, y through blue and
// the fourth byte. The width is no multiple of four, so a row ends with pixels taken one at a time.
Surface Pattern(Uint32 format) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, 258, 256, 32, format), SDL_FreeSurface);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const Uint32 v = static_cast<Uint32>(x & 255);
            static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] =
                (static_cast<Uint32>(y) << 24) | (v << 16) | ((255 - v) << 8) | static_cast<Uint32>(y);
        }
    return s;
}

// SDL's software renderer blending the same colour over the same box.
void SdlsOwnFill(SDL_Surface* s, const SDL_Rect& area, SDL_Color c) {
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    ASSERT_NE(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(r, &area);
    SDL_RenderFlush(r);
    SDL_DestroyRenderer(r);
}

bool Same(SDL_Surface* a, SDL_Surface* b) {
    return std::memcmp(a->pixels, b->pixels, static_cast<size_t>(a->pitch) * static_cast<size_t>(a->h)) == 0;
}
}  // namespace

// The processor's blend gives SDL's pixels to the bit: the window's RGB888 (whose unused byte SDL
// clears) and an offscreen ARGB8888 picture (whose alpha is covered too), for dimmers of all strengths.
TEST(SdlDimmerTest, BlendsAsSdlsOwnFillDoes) {
    const struct {
        Uint32 format;
        SDL_Color colour;
        SDL_Rect area;
    } cases[] = {
        {SDL_PIXELFORMAT_RGB888, {0, 0, 0, 184}, {0, 0, 258, 256}},
        {SDL_PIXELFORMAT_RGB888, {20, 30, 60, 1}, {3, 5, 200, 100}},
        {SDL_PIXELFORMAT_RGB888, {255, 255, 255, 254}, {0, 0, 258, 256}},
        {SDL_PIXELFORMAT_ARGB8888, {12, 20, 48, 128}, {0, 0, 258, 256}},
        {SDL_PIXELFORMAT_ARGB8888, {200, 100, 0, 77}, {-10, -10, 100, 300}},  // partly outside
        {SDL_PIXELFORMAT_ARGB8888, {0, 0, 0, 255}, {1, 0, 257, 256}},
    };
    for (const auto& c : cases) {
        Surface mine = Pattern(c.format), sdls = Pattern(c.format);
        ASSERT_TRUE(SdlDimmer::Blend(mine.get(), c.area, c.colour));
        SdlsOwnFill(sdls.get(), c.area, c.colour);
        EXPECT_TRUE(Same(mine.get(), sdls.get()))
            << SDL_GetPixelFormatName(c.format) << " alpha " << int{c.colour.a} << " over " << c.area.x << ","
            << c.area.y << " " << c.area.w << "x" << c.area.h;
    }
}

// The blended rows can go to a second place as they are written (the picture kept under a dimmer);
// only for an area wholly on the picture, so every row of the copy is filled.
TEST(SdlDimmerTest, CopiesTheBlendedRowsWhereAsked) {
    const SDL_Rect area{5, 7, 101, 40};
    Surface blended = Pattern(SDL_PIXELFORMAT_RGB888), alone = Pattern(SDL_PIXELFORMAT_RGB888);
    std::vector<Uint32> copy(static_cast<size_t>(area.w * area.h));
    ASSERT_TRUE(SdlDimmer::Blend(blended.get(), area, {10, 20, 30, 150}, copy.data(), area.w * 4));
    ASSERT_TRUE(SdlDimmer::Blend(alone.get(), area, {10, 20, 30, 150}));
    EXPECT_TRUE(Same(blended.get(), alone.get()));
    for (int y = 0; y < area.h; ++y)
        EXPECT_EQ(
            std::memcmp(&copy[static_cast<size_t>(y * area.w)],
                        static_cast<const Uint8*>(alone->pixels) + (area.y + y) * alone->pitch + area.x * 4,
                        static_cast<size_t>(area.w) * 4),
            0)
            << "row " << y;
    EXPECT_FALSE(SdlDimmer::Blend(blended.get(), {200, 0, 100, 10}, {0, 0, 0, 128}, copy.data(), 400));
}

// Pixels laid out otherwise are left to SDL, untouched; a box off the picture changes nothing.
TEST(SdlDimmerTest, LeavesOtherLayoutsAndBoxesOffThePictureAlone) {
    for (Uint32 format : {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_RGB565}) {
        Surface s(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, format), SDL_FreeSurface);
        ASSERT_NE(s, nullptr);
        SDL_FillRect(s.get(), nullptr, 0x12345678);
        Surface before(SDL_DuplicateSurface(s.get()), SDL_FreeSurface);
        EXPECT_FALSE(SdlDimmer::Blend(s.get(), {0, 0, 8, 8}, {0, 0, 0, 128}))
            << SDL_GetPixelFormatName(format);
        EXPECT_TRUE(Same(s.get(), before.get()));
    }
    Surface s = Pattern(SDL_PIXELFORMAT_RGB888), before = Pattern(SDL_PIXELFORMAT_RGB888);
    EXPECT_TRUE(SdlDimmer::Blend(s.get(), {300, 0, 10, 10}, {0, 0, 0, 128}));
    EXPECT_TRUE(Same(s.get(), before.get()));
}
