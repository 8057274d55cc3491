#include "engine/sdl/SdlPageToucher.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

using engine::SdlPageToucher;

namespace {
constexpr std::size_t page = SdlPageToucher::PageBytes;

std::vector<std::uint8_t> Filled(std::size_t pages, std::uint8_t seed) {
    std::vector<std::uint8_t> bytes(pages * page);
    std::iota(bytes.begin(), bytes.end(), seed);
    return bytes;
}
}  // namespace

// Memory offered in the same order each frame is touched a share a frame, every page once a round, the
// next round from the start again, and nothing in it changes.
TEST(SdlPageToucherTest, TouchesEveryPageOnceARoundAShareAFrameAndChangesNothing) {
    std::vector<std::vector<std::uint8_t>> parts{Filled(10, 1), Filled(3, 2), Filled(7, 3)};
    const auto before = parts;
    SdlPageToucher toucher(4);
    std::vector<std::size_t> touched;
    for (int frame = 0; frame < 6; ++frame) {
        toucher.BeginFrame();
        for (auto& p : parts) toucher.Memory(p.data(), p.size());
        toucher.EndFrame();
        touched.push_back(toucher.touched());
        EXPECT_EQ(toucher.bytesOffered(), 20 * page);
    }
    EXPECT_EQ(touched, (std::vector<std::size_t>{4, 4, 4, 4, 4, 4}));  // 20 pages: five frames a round
    EXPECT_EQ(parts, before);

    // Memory that does not start on a page: each of the pages it spans is touched once.
    std::vector<std::uint8_t> odd(3 * page + 100);
    SdlPageToucher one(1);
    std::size_t all = 0;
    for (int frame = 0; frame < 4; ++frame) {
        one.BeginFrame();
        one.Memory(odd.data() + 1, odd.size() - 1);
        one.EndFrame();
        all += one.touched();
    }
    EXPECT_EQ(all, 4u);
}

// A part is walked when its memory falls in the frame's share, or when it has not been yet; otherwise
// it is counted with what it offered last time, unwalked. One that offered nothing is walked once a round.
TEST(SdlPageToucherTest, PassesOverAPartOutsideTheShareWithWhatItOfferedLastTime) {
    std::vector<std::uint8_t> first = Filled(4, 0), second = Filled(4, 0);
    std::size_t lastFirst = SdlPageToucher::unknown, lastSecond = SdlPageToucher::unknown,
                lastEmpty = SdlPageToucher::unknown;
    int walkedFirst = 0, walkedSecond = 0, walkedEmpty = 0;
    SdlPageToucher toucher(4);
    auto frame = [&] {
        toucher.BeginFrame();
        toucher.Part(lastFirst, [&] {
            ++walkedFirst;
            toucher.Memory(first.data(), first.size());
        });
        toucher.Part(lastEmpty, [&] { ++walkedEmpty; });
        toucher.Part(lastSecond, [&] {
            ++walkedSecond;
            toucher.Memory(second.data(), second.size());
        });
        toucher.EndFrame();
    };
    frame();  // none known yet: all walked, the first part touched
    EXPECT_EQ(walkedFirst + walkedSecond + walkedEmpty, 3);
    EXPECT_EQ(lastFirst, 4 * page);
    EXPECT_EQ(lastEmpty, 0u);
    EXPECT_EQ(toucher.touched(), 4u);
    frame();  // the second part's share: the first passed over
    EXPECT_EQ(walkedFirst, 1);
    EXPECT_EQ(walkedSecond, 2);
    EXPECT_EQ(walkedEmpty, 2);  // it lies where the second part's share starts
    EXPECT_EQ(toucher.touched(), 4u);
    EXPECT_EQ(toucher.bytesOffered(), 8 * page);
    frame();  // the first part's again
    EXPECT_EQ(walkedFirst, 2);
    EXPECT_EQ(walkedSecond, 2);
    EXPECT_EQ(walkedEmpty, 2);
}

// A software renderer's streaming texture is touched with its pixels as they were; a static one, whose
// pixels cannot be reached, is passed over but counted.
TEST(SdlPageToucherTest, TouchesStreamingTexturesOfASoftwareRendererAndPassesOverOthers) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    const int w = 128, h = 64;  // 8 pages
    SDL_Texture* streaming =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    SDL_Texture* fixed =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    ASSERT_NE(streaming, nullptr);
    ASSERT_NE(fixed, nullptr);
    std::vector<std::uint32_t> picture(static_cast<std::size_t>(w) * h);
    std::iota(picture.begin(), picture.end(), 0x11000000u);
    ASSERT_EQ(SDL_UpdateTexture(streaming, nullptr, picture.data(), w * 4), 0);

    SdlPageToucher toucher(16);
    toucher.BeginFrame();
    toucher.Texture(fixed, w, h);
    toucher.Texture(nullptr, w, h);
    toucher.Texture(streaming, w, h);
    toucher.EndFrame();
    EXPECT_EQ(toucher.touched(), 8u);  // the static texture's share went by untouched
    EXPECT_EQ(toucher.bytesOffered(), 2 * std::size_t{w} * h * 4);

    void* pixels = nullptr;
    int pitch = 0;
    ASSERT_EQ(SDL_LockTexture(streaming, nullptr, &pixels, &pitch), 0);
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x)
            ASSERT_EQ(static_cast<const std::uint32_t*>(pixels)[row * pitch / 4 + x],
                      picture[static_cast<std::size_t>(row) * w + x]);
    SDL_UnlockTexture(streaming);
    SDL_DestroyTexture(streaming);
    SDL_DestroyTexture(fixed);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
