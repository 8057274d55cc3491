#include "engine/sdl/software/SdlTurnedCopy.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

using engine::SdlTurnedCopy;

namespace {
constexpr int size = 96;

// A picture that shows which way it is turned and mirrored: a red bar along its top, a green square in its
// top left corner, the rest clear.
std::vector<std::uint32_t> Arrow(int w, int h) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w * h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t& p = pixels[static_cast<std::size_t>(y * w + x)];
            if (y < 6) p = 0xffff0000u;
            if (x < 10 && y >= 6 && y < 16) p = 0xff00ff00u;
        }
    return pixels;
}

struct Frame {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~Frame() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void Clear() {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
    std::uint32_t At(int x, int y) const {
        return static_cast<const std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x];
    }
};

struct Centre {
    double x = 0, y = 0, weight = 0;
};

// The centre of one colour channel of the frame (the channel's bits from `shift`).
Centre CentreOf(const Frame& frame, int shift) {
    Centre c;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double v = (frame.At(x, y) >> shift) & 0xff;
            c.x += v * x, c.y += v * y, c.weight += v;
        }
    if (c.weight > 0) c.x /= c.weight, c.y /= c.weight;
    return c;
}
// The same for the picture itself.
double Weight(const std::vector<std::uint32_t>& pixels, int shift) {
    double sum = 0;
    for (std::uint32_t p : pixels) sum += ((p >> shift) & 0xff) * (p >> 24) / 255.0;
    return sum;
}
// Where the centre of a channel of the picture (w wide) lands in the frame, mirrored, scaled onto `at`
// and turned `degrees` clockwise about `pivot` (relative to `at`), as CentreOf measures it (by pixel index).
Centre Lands(const std::vector<std::uint32_t>& pixels, int w, int shift, const SDL_FRect& at, double degrees,
             SDL_FPoint pivot, bool flipX, bool flipY) {
    Centre c;
    const int h = static_cast<int>(pixels.size()) / w;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = pixels[static_cast<std::size_t>(y * w + x)];
            const double v = ((p >> shift) & 0xff) * (p >> 24) / 255.0;
            c.x += v * (x + 0.5), c.y += v * (y + 0.5), c.weight += v;
        }
    double u = c.x / c.weight, v = c.y / c.weight;
    if (flipX) u = w - u;
    if (flipY) v = h - v;
    const double dx = u * at.w / w - pivot.x, dy = v * at.h / h - pivot.y;
    const double turn = degrees * M_PI / 180, cs = std::cos(turn), sn = std::sin(turn);
    return {at.x + pivot.x + dx * cs - dy * sn - 0.5, at.y + pivot.y + dx * sn + dy * cs - 0.5, c.weight};
}
}  // namespace

// Turned or scaled by the processor, a picture lands where its turn and scale put it, and about where SDL's
// own turning copy does, for turns either way, about an off-centre point, mirrored, tinted, drawn larger or
// smaller: each colour's centre where it belongs, and as much of it as the picture has.
TEST(SdlTurnedCopyTest, LandsWhereItsTurnAndScalePutIt) {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    struct Case {
        double degrees;
        SDL_FPoint centre;
        bool flipX, flipY;
        std::uint32_t tint;  // 0xRRGGBBAA
        float scale = 1;     // a pose of a bounce or a pulse: drawn larger or smaller than the picture
    };
    const Case cases[] = {
        {30, {20, 15}, false, false, 0xffffffffu},     {-75, {20, 15}, false, false, 0xffffffffu},
        {180, {20, 15}, false, false, 0xffffffffu},    {45, {20, 15}, true, false, 0xffffffffu},
        {-20, {10, 25}, false, true, 0x80c0ffffu},     {0, {20, 15}, false, false, 0xffffffffu, 1.1f},
        {0, {20, 15}, true, false, 0x80c0ffffu, 0.9f}, {30, {20, 15}, false, false, 0xffffffffu, 1.05f},
    };
    const int w = 40, h = 30;
    const std::vector<std::uint32_t> pixels = Arrow(w, h);
    SDL_Rect whole{0, 0, w, h};
    for (const Case& c : cases) {
        Frame mine, theirs;
        SdlTurnedCopy copy;
        mine.Clear();
        theirs.Clear();
        const SDL_FRect at{28.25f, 33.5f, static_cast<float>(w) * c.scale, static_cast<float>(h) * c.scale};
        ASSERT_TRUE(
            copy.Draw(mine.renderer, pixels.data(), w, h, at, c.degrees, c.centre, c.flipX, c.flipY, c.tint));
        SDL_Texture* t =
            SDL_CreateTexture(theirs.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        SDL_UpdateTexture(t, &whole, pixels.data(), w * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(t, c.tint >> 24, (c.tint >> 16) & 0xff, (c.tint >> 8) & 0xff);
        SDL_SetTextureAlphaMod(t, c.tint & 0xff);
        const int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(theirs.renderer, t, nullptr, &at, c.degrees, &c.centre,
                          static_cast<SDL_RendererFlip>(flip));
        SDL_RenderPresent(mine.renderer);
        SDL_RenderPresent(theirs.renderer);
        // Where the red bar and the green square landed in each frame (their centres, weighted by colour).
        for (int shift : {16, 8}) {
            const Centre a = CentreOf(mine, shift), b = CentreOf(theirs, shift);
            const Centre exact = Lands(pixels, w, shift, at, c.degrees, c.centre, c.flipX, c.flipY);
            EXPECT_GT(b.weight, 1000) << "turn " << c.degrees;
            // Where the turn puts it, to a tenth of a pixel or so; SDL's own copy is off by up to a pixel.
            EXPECT_NEAR(a.x, exact.x, 0.15) << "turn " << c.degrees << ", channel " << shift;
            EXPECT_NEAR(a.y, exact.y, 0.15) << "turn " << c.degrees << ", channel " << shift;
            EXPECT_NEAR(a.x, b.x, 1.0) << "turn " << c.degrees << ", channel " << shift;
            EXPECT_NEAR(a.y, b.y, 1.0) << "turn " << c.degrees << ", channel " << shift;
            // As much colour as the picture has, tinted (SDL's own turn loses some along the edges).
            const double ink =
                ((c.tint >> (shift + 8)) & 0xff) / 255.0 * (c.tint & 0xff) / 255.0 * c.scale * c.scale;
            EXPECT_NEAR(a.weight / (Weight(pixels, shift) * ink), 1.0, 0.03)
                << "turn " << c.degrees << ", channel " << shift;
        }
        SDL_DestroyTexture(t);
    }
    SDL_Quit();
}
