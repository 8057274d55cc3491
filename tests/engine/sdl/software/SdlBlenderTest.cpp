#include "engine/sdl/software/SdlBlender.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

using engine::SdlBlender;

namespace {
using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

Surface Make(int w, int h, Uint32 format) {
    return Surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format), SDL_FreeSurface);
}

Uint32& At(SDL_Surface* s, int x, int y) {
    return static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
}
}  // namespace

// Every alpha over every byte value, on the window's RGB888 (whose fourth byte SDL blends too) and on an
// ARGB8888 picture in memory: the processor's pixels are SDL's own blit's, to the bit. The pictures mix
// runs of clear and solid pixels with translucent ones, eight, four and one at a time.
TEST(SdlBlenderTest, BlendsAsSdlsOwnBlitDoes) {
    const bool eight = SdlBlender::EightAtOnce(true);
    for (bool wide : {true, false})
        for (Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888}) {
            SdlBlender::EightAtOnce(wide);
            const int w = 259, h = 256;
            Surface picture = Make(w, h, SDL_PIXELFORMAT_ARGB8888), ours = Make(w, h, format),
                    theirs = Make(w, h, format);
            std::mt19937 random(7);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const Uint32 alpha = (x / 8) % 3 == 0 ? (x / 24) % 2 * 255 : static_cast<Uint32>(y);
                    At(picture.get(), x, y) = alpha << 24 | (random() & 0xffffff);
                    At(ours.get(), x, y) = At(theirs.get(), x, y) = static_cast<Uint32>(random());
                }
            SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(picture.get(), nullptr, theirs.get(), nullptr);
            SdlBlender::Blend(ours.get(), {0, 0, w, h}, static_cast<const std::uint32_t*>(picture->pixels), w,
                              h, picture->pitch / 4, 0, 0);
            int differ = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) differ += At(ours.get(), x, y) != At(theirs.get(), x, y);
            EXPECT_EQ(differ, 0) << SDL_GetPixelFormatName(format)
                                 << (wide ? ", eight at once" : ", four at once");
        }
    SdlBlender::EightAtOnce(eight);
}

// A picture partly outside the clip or the surface touches only what lies within both, as SDL's clipped
// blit does.
TEST(SdlBlenderTest, TouchesOnlyWhatLiesWithinTheClipAndTheSurface) {
    const struct {
        int x, y;
        SDL_Rect clip;
    } cases[] = {
        {-5, -7, {0, 0, 40, 30}},      // over the top left corner
        {30, 20, {0, 0, 40, 30}},      // over the bottom right corner
        {10, 5, {12, 8, 9, 6}},        // a clip inside the picture
        {50, 50, {0, 0, 40, 30}},      // wholly outside
        {3, 3, {-10, -10, 100, 100}},  // a clip larger than the surface
    };
    for (const auto& c : cases) {
        Surface picture = Make(17, 13, SDL_PIXELFORMAT_ARGB8888), ours = Make(40, 30, SDL_PIXELFORMAT_RGB888),
                theirs = Make(40, 30, SDL_PIXELFORMAT_RGB888);
        for (int y = 0; y < 13; ++y)
            for (int x = 0; x < 17; ++x)
                At(picture.get(), x, y) = static_cast<Uint32>(x * 15) << 24 | 0x80c040;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) At(ours.get(), x, y) = At(theirs.get(), x, y) = 0x102030;
        SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetClipRect(theirs.get(), &c.clip);
        SDL_Rect to{c.x, c.y, 17, 13};
        SDL_BlitSurface(picture.get(), nullptr, theirs.get(), &to);
        SdlBlender::Blend(ours.get(), c.clip, static_cast<const std::uint32_t*>(picture->pixels), 17, 13,
                          picture->pitch / 4, c.x, c.y);
        EXPECT_EQ(std::memcmp(ours->pixels, theirs->pixels, static_cast<std::size_t>(ours->pitch) * 30), 0)
            << "at " << c.x << "," << c.y;
    }
}
