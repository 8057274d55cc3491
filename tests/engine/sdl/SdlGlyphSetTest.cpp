/*
 * Checks that number labels assembled from ready-made glyphs match what SDL_ttf rasterises for the
 * same text, and which texts the glyph set agrees to write. For each face, size and outline, the
 * shaper supplies the pairs for the set's characters, the set is made from the font and those
 * pairs, and each composed text is compared with SDL_ttf's surface.
 */
#include "engine/sdl/SdlGlyphSet.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlGlyphShaper.h"

using namespace engine;

namespace {
struct SdlGlyphSetTest : ::testing::Test {
    void SetUp() override { ASSERT_EQ(TTF_Init(), 0); }
    void TearDown() override {
        // Fonts have to be closed before TTF_Quit, and a plain member would be destroyed only
        // after TearDown, so they are held by pointer and released here.
        fonts.reset();
        TTF_Quit();
    }
    std::unique_ptr<SdlFonts> fonts = std::make_unique<SdlFonts>();
    SdlGlyphShaper shaper;
};
}  // namespace

// Numbers put together from glyphs are SDL_ttf's own pictures of them, pixel for pixel, in both faces, at
// the sizes the game's labels use, with and without an outline.
TEST_F(SdlGlyphSetTest, NumbersAreTheVeryPixelsSdlTtfDrawsForThem) {
    const char* numbers[] = {"0",     "7",    "10",         "111",  "1,234", "+ 25", "+ 500",
                             "4,321", "71.5", "99,999,999", "3:05", "50%",   "-1",   "x2"};
    int compared = 0;
    for (const char* face : {"bold", "regular"})
        for (int size : {14, 23, 36, 48, 57, 80})
            for (int outline : {0, 2, 4}) {
                TTF_Font* font = fonts->Get(face, size);
                ASSERT_NE(font, nullptr) << "fonts-nanum is needed";
                std::vector<SdlGlyphShaper::Pair> pairs;
                ASSERT_TRUE(shaper.Pairs(fonts->FileOf(face), size, SdlGlyphSet::characters, pairs));
                SdlGlyphSet set;
                ASSERT_TRUE(set.Make(font, outline, pairs)) << face << " " << size << " outline " << outline;
                // SDL_ttf's reference picture needs the same outline as the set. The outline stays
                // on the font, which the next round may get again, so it is put back to 0 after
                // the texts.
                TTF_SetFontOutline(font, outline);
                std::vector<std::uint32_t> mine;
                for (const char* text : numbers) {
                    int w = 0, h = 0;
                    // A glyph out of the line at this size is left out: its texts are rasterised whole.
                    const bool plain =
                        std::string(text).find_first_not_of("0123456789,+ ") == std::string::npos;
                    // Only texts made of digits, commas, plus signs and spaces must compose;
                    // others, such as "3:05" or "50%", may be refused and are then skipped.
                    if (!set.Compose(text, mine, w, h)) {
                        EXPECT_FALSE(plain) << "\"" << text << "\" " << face << " " << size;
                        continue;
                    }
                    SDL_Surface* theirs =
                        TTF_RenderUTF8_Blended_Wrapped(font, text, SDL_Color{255, 255, 255, 255}, 0);
                    ASSERT_NE(theirs, nullptr);
                    ASSERT_EQ(theirs->w, w)
                        << "\"" << text << "\" " << face << " " << size << " outline " << outline;
                    ASSERT_EQ(theirs->h, h);
                    int differ = 0;
                    // SDL's rows are stepped by pitch, which may include padding, while the
                    // composed rows are packed at `w` pixels each.
                    for (int y = 0; y < h; ++y)
                        for (int x = 0; x < w; ++x)
                            differ += reinterpret_cast<const std::uint32_t*>(
                                          static_cast<const std::uint8_t*>(theirs->pixels) +
                                          y * theirs->pitch)[x] != mine[static_cast<std::size_t>(y * w + x)];
                    SDL_FreeSurface(theirs);
                    EXPECT_EQ(differ, 0)
                        << "\"" << text << "\" " << face << " " << size << " outline " << outline;
                    ++compared;
                }
                TTF_SetFontOutline(font, 0);
            }
    // Guards against passing by skipping: 2 faces × 6 sizes × 3 outlines make 36 rounds, so more
    // than 360 of the 504 texts must be compared. The nine plain ones give only 324, so some of
    // the others have to compose too.
    EXPECT_GT(compared, 2 * 6 * 3 * 10);
}

TEST_F(SdlGlyphSetTest, OnlySingleLinesOfItsCharactersAreWritten) {
    EXPECT_TRUE(SdlGlyphSet::Writes("12,345"));
    EXPECT_TRUE(SdlGlyphSet::Writes("+ 25"));
    EXPECT_FALSE(SdlGlyphSet::Writes(""));
    EXPECT_FALSE(SdlGlyphSet::Writes("Skip in 5s"));
    EXPECT_FALSE(SdlGlyphSet::Writes("1\n2"));
    EXPECT_FALSE(SdlGlyphSet::Writes("\xec\xa0\x90"));  // Hangul
    // Every character here is a digit, so it is the length of 65 that is refused.
    EXPECT_FALSE(SdlGlyphSet::Writes(std::string(65, '1')));
    // A set not made writes nothing.
    SdlGlyphSet none;
    std::vector<std::uint32_t> pixels;
    int w = 0, h = 0;
    EXPECT_FALSE(none.Compose("12", pixels, w, h));
}
