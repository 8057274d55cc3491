#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/sdl/SdlOffscreen.h"
#include "support/DrawCommands.h"

using namespace engine;
using testsupport::Command;

namespace {
struct Pixel {
    int r, g, b;
};

Pixel At(SDL_Surface* s, int x, int y) {
    Uint32 v = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    Uint8 r, g, b, a;
    SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
    return {r, g, b};
}

void ExpectNear(Pixel p, Color c, const char* where) {
    EXPECT_NEAR(p.r, c.r * 255, 2) << where;
    EXPECT_NEAR(p.g, c.g * 255, 2) << where;
    EXPECT_NEAR(p.b, c.b * 255, 2) << where;
}

// A frame drawn by the software renderer into memory, read back as pixels.
struct SdlRendererTest : ::testing::Test {
    void Open(int w, int h) {
        offscreen = std::make_unique<SdlOffscreen>();
        ASSERT_TRUE(offscreen->Open(w, h));
    }
    void TearDown() override {
        if (pixels) SDL_FreeSurface(pixels);
        offscreen.reset();
    }
    SDL_Surface* Draw() {
        if (pixels) SDL_FreeSurface(pixels);
        offscreen->renderer().Draw(list, camera);
        pixels = offscreen->renderer().ReadPixels();
        return pixels;
    }
    // A label's run on the camera's canvas, outlined.
    TextRun Label(const std::string& text, int fontSize, float outlineWidth, Color outlineColor) const {
        TextRun run;
        run.text = &text;
        run.fontSize = fontSize;
        run.pixelsToWorld = camera->worldPerReferencePixel();
        run.outlineWidth = outlineWidth;
        run.outlineColor = outlineColor;
        return run;
    }

    Scene scene;
    Camera* camera = scene.CreateObject("Camera")->AddComponent<Camera>();  // 18 × 32 units
    DrawList list;
    std::unique_ptr<SdlOffscreen> offscreen;
    SDL_Surface* pixels = nullptr;
};
}  // namespace

TEST_F(SdlRendererTest, BackgroundFillsTheViewAndBarsTheRestOfAWiderPicture) {
    Open(960, 960);  // pillarboxed: the 540-pixel view in the middle
    SDL_Surface* s = Draw();
    ASSERT_NE(s, nullptr);
    ExpectNear(At(s, 5, 480), camera->barColor, "left bar");
    ExpectNear(At(s, 954, 480), camera->barColor, "right bar");
    ExpectNear(At(s, 215, 5), camera->backgroundColor, "view's top-left corner");
    ExpectNear(At(s, 744, 954), camera->backgroundColor, "view's bottom-right corner");
}

TEST_F(SdlRendererTest, RectsLandWhereTheCameraPutsThemAndClipToTheView) {
    Open(540, 1060);  // letterboxed: 50-pixel bars above and below
    const Color red{1, 0, 0};
    // 30 pixels a unit: a 2 × 2 square at (3, 4) covers x 330..390, y 50 + 330..390.
    list.Add(Command(DrawCommand::Kind::Rect, {3, 4, 0}, {2, 2}, red));
    // Hanging over the top edge of the view: the bar above stays clear.
    list.Add(Command(DrawCommand::Kind::Rect, {0, 16, 0}, {2, 2}, red));
    SDL_Surface* s = Draw();
    ExpectNear(At(s, 360, 410), red, "square");
    ExpectNear(At(s, 395, 410), camera->backgroundColor, "right of the square");
    ExpectNear(At(s, 270, 55), red, "top of the view");
    ExpectNear(At(s, 270, 45), camera->barColor, "bar above the view");
}

TEST_F(SdlRendererTest, SpritesAreTintedFlippedAndPlacedByTheirPivot) {
    Open(540, 960);
    const Sprite* background = SpriteLibrary::Get("background", {18, 32});
    DrawCommand c = Command(DrawCommand::Kind::Sprite, {0, 0, 0}, {18, 32}, Color{1, 0, 0});
    c.sprite = background;
    list.Add(c);
    SDL_Surface* s = Draw();
    Pixel p = At(s, 100, 100);  // the night sky, tinted red: only red is left
    EXPECT_GT(p.r, 5);
    EXPECT_EQ(p.g, 0);
    EXPECT_EQ(p.b, 0);

    // The penguin's white belly sits below the middle of its box, left of centre when facing right.
    list.Clear();
    const Sprite* penguin = SpriteLibrary::Get("penguin_run0", {4.65f, 4.0f});
    c = Command(DrawCommand::Kind::Sprite, {0, 0, 0}, {4.65f, 4.0f}, Color::white());
    c.sprite = penguin;
    list.Add(c);
    s = Draw();
    int light = 0, ink = 0;
    for (int y = 420; y < 540; ++y)
        for (int x = 200; x < 340; ++x) {
            Pixel q = At(s, x, y);
            light += q.r > 225 && q.g > 225 && q.b > 225;
            ink += q.r < 60 && q.g < 60 && q.b > 60 && q.b < 110;  // the deep indigo outline
        }
    EXPECT_GT(light, 800);
    EXPECT_GT(ink, 200);
    ExpectNear(At(s, 270, 300), camera->backgroundColor, "above the penguin");

    // Flipped, the picture is the mirror image about the box's middle.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> facingRight(
        SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
    list.Clear();
    c.flipX = true;
    list.Add(c);
    s = Draw();
    int differ = 0;
    for (int y = 420; y < 540; y += 3)
        for (int x = 200; x < 340; x += 3) {
            // The box is not pixel-aligned, so the mirror may sit a pixel off.
            Pixel a = At(facingRight.get(), x, y);
            bool same = false;
            for (int dx = -2; dx <= 2 && !same; ++dx) {
                Pixel b = At(s, 539 - x + dx, y);
                same = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) <= 30;
            }
            differ += !same;
        }
    EXPECT_LT(differ, 20);
}

TEST_F(SdlRendererTest, TextIsDrawnInItsColourAndRasterisedOnce) {
    Open(540, 960);
    std::string words = "ferrow";
    TextRun run = Label(words, 120, 6, Color{0, 0, 1});
    DrawCommand c = Command(DrawCommand::Kind::Text, {0, 0, 0}, {12, 4}, Color{0, 1, 0});
    c.text = &run;
    list.Add(c);
    SDL_Surface* s = Draw();
    int green = 0, blue = 0, outside = 0;
    for (int y = 0; y < 960; y += 2)
        for (int x = 0; x < 540; x += 2) {
            Pixel p = At(s, x, y);
            bool inBox = x >= 90 && x < 450 && y >= 420 && y < 540;
            bool g = p.g > 200 && p.r < 40 && p.b<40, b = p.b> 200 && p.r < 40 && p.g < 40;
            green += inBox && g;
            blue += inBox && b;
            outside += !inBox && (g || b);
        }
    EXPECT_GT(green, 200);
    EXPECT_GT(blue, 50);  // the outline shows around the fill
    EXPECT_EQ(outside, 0);
    const int made = offscreen->renderer().texts().rasterisations();
    EXPECT_EQ(made, 2);  // fill and outline
    // The same text in another colour, again and again: nothing new is rasterised.
    list.Clear();
    c.color = Color{1, 1, 0, 0.5f};
    list.Add(c);
    for (int i = 0; i < 5; ++i) Draw();
    EXPECT_EQ(offscreen->renderer().texts().rasterisations(), made);
    words = "ferrow!";
    Draw();
    EXPECT_EQ(offscreen->renderer().texts().rasterisations(), made + 2);
}

// Pictures in memory have no sprite worker: every size drawn is made when first drawn, once.
TEST_F(SdlRendererTest, SpritesAreRasterisedOnceAtEachSizeDrawn) {
    EXPECT_TRUE(SdlSpriteTextures::Serves(100, 100));
    EXPECT_TRUE(SdlSpriteTextures::Serves(100, 110));
    EXPECT_FALSE(SdlSpriteTextures::Serves(100, 120));  // would look blurred
    EXPECT_TRUE(SdlSpriteTextures::Serves(100, 50));
    EXPECT_FALSE(SdlSpriteTextures::Serves(100, 45));
    Open(540, 960);
    DrawCommand c = Command(DrawCommand::Kind::Sprite, {0, 0, 0}, {5.21f, 1.78f}, Color::white());
    c.sprite = SpriteLibrary::Get("tile_ice", {5.21f, 1.78f});
    list.Add(c);
    Draw();
    Draw();
    SdlSpriteTextures& sprites = offscreen->renderer().sprites();
    EXPECT_EQ(sprites.rasterisations(), 1);
    list.Clear();
    DrawCommand pulse = c;
    pulse.size = c.size * 1.1f;
    list.Add(pulse);
    Draw();
    EXPECT_EQ(sprites.rasterisations(), 2);
    list.Clear();
    list.Add(c);
    list.Add(pulse);
    Draw();
    EXPECT_EQ(sprites.rasterisations(), 2);
    EXPECT_EQ(sprites.pictureCount("tile_ice"), 2);
}

TEST_F(SdlRendererTest, ScreenshotWritesAPngOfTheFrame) {
    Open(270, 480);
    list.Add(Command(DrawCommand::Kind::Rect, {0, 0, 0}, {4, 4}, Color{1, 1, 1}));
    const char* tmp = std::getenv("ICEBERRY_TEST_TMP");
    std::string path = std::string(tmp ? tmp : "/tmp") + "/sdl-renderer-shot.png";
    ASSERT_TRUE(offscreen->renderer().Screenshot(list, camera, path));
    SDL_Surface* back = IMG_Load(path.c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 270);
    EXPECT_EQ(back->h, 480);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_ARGB8888, 0);
    ExpectNear(At(argb, 135, 240), Color::white(), "middle");
    ExpectNear(At(argb, 2, 2), camera->backgroundColor, "corner");
    SDL_FreeSurface(argb);
    SDL_FreeSurface(back);
    std::filesystem::remove(path);
    EXPECT_FALSE(offscreen->renderer().Screenshot(list, camera, "/nonexistent-dir/x.png"));
}

TEST_F(SdlRendererTest, WrappedTextBreaksAtTheBoxWidthAndLineBreaksAlways) {
    Open(540, 960);
    std::string words = "penguins run on the ice at night";
    TextRun run;
    run.text = &words;
    run.fontSize = 80;
    run.pixelsToWorld = camera->worldPerReferencePixel();
    run.align = TextAlign::UpperCenter;
    DrawCommand c = Command(DrawCommand::Kind::Text, {0, 0, 0}, {8, 10}, Color::white());  // 240 × 300 pixels
    c.text = &run;
    list.Add(c);
    // Rows of the box that hold any text: one line overflowing the box, or several inside it.
    auto inkRows = [&](bool& outsideBox) {
        SDL_Surface* s = Draw();
        int rows = 0;
        outsideBox = false;
        for (int y = 330; y < 630; ++y) {
            bool any = false;
            for (int x = 0; x < 540; ++x) {
                Pixel p = At(s, x, y);
                bool ink = p.r > 200 && p.g > 200 && p.b > 200;
                any = any || ink;
                outsideBox = outsideBox || (ink && (x < 150 || x >= 390));
            }
            rows += any;
        }
        return rows;
    };
    bool outside = false;
    int oneLine = inkRows(outside);
    EXPECT_TRUE(outside);  // without wrapping the line runs past the box
    run.wrap = true;
    int wrapped = inkRows(outside);
    EXPECT_FALSE(outside);
    EXPECT_GT(wrapped, 2 * oneLine);  // three lines or more
    run.wrap = false;
    words = "one\ntwo\nthree";
    EXPECT_GT(inkRows(outside), 2 * oneLine);
}

TEST_F(SdlRendererTest, ATurnedRectTurnsAboutItsPivot) {
    Open(540, 960);
    const Color red{1, 0, 0};
    // A 6 × 1 bar turned a quarter: it stands upright, 180 pixels tall and 30 wide, about the middle.
    DrawCommand c = Command(DrawCommand::Kind::Rect, {0, 0, 0}, {6, 1}, red);
    c.rotation = 90;
    list.Add(c);
    SDL_Surface* s = Draw();
    ExpectNear(At(s, 270, 480 - 80), red, "top of the upright bar");
    ExpectNear(At(s, 270, 480 + 80), red, "bottom of the upright bar");
    ExpectNear(At(s, 270 + 80, 480), camera->backgroundColor, "where the flat bar would have been");
}

// Drawing starts at the last opaque picture over the whole view; what it covers must not show, and what it
// does not cover (the bars, a cover that is not quite opaque) must still be drawn.
TEST_F(SdlRendererTest, AnOpaqueCoverHidesWhatIsUnderItAndNothingElse) {
    Open(960, 960);  // pillarboxed: the view is x 210..750
    const Color red{1, 0, 0}, blue{0, 0, 1};
    list.Add(Command(DrawCommand::Kind::Rect, {0, 0, 0}, {4, 4}, red));
    list.Add(Command(DrawCommand::Kind::Rect, {0, 0, 0}, {18, 32}, blue));
    SDL_Surface* s = Draw();
    ExpectNear(At(s, 480, 480), blue, "the cover over the red square");
    ExpectNear(At(s, 5, 480), camera->barColor, "left bar");
    ExpectNear(At(s, 955, 480), camera->barColor, "right bar");

    list.Clear();
    list.Add(Command(DrawCommand::Kind::Rect, {0, 0, 0}, {4, 4}, red));
    list.Add(Command(DrawCommand::Kind::Rect, {0, 0, 0}, {18, 32}, blue.WithAlpha(0.5f)));
    s = Draw();
    Pixel p = At(s, 480, 480);  // half blue over red
    EXPECT_NEAR(p.r, 128, 3);
    EXPECT_NEAR(p.b, 128, 3);

    // The night backdrop is an opaque picture of the whole view: the red square under it is hidden, the one
    // over it shows.
    list.Clear();
    list.Add(Command(DrawCommand::Kind::Rect, {0, 0, 0}, {4, 4}, red));
    DrawCommand backdrop = Command(DrawCommand::Kind::Sprite, {0, 0, 0}, {18, 32}, Color::white());
    backdrop.sprite = SpriteLibrary::Get("background", {18, 32});
    list.Add(backdrop);
    list.Add(Command(DrawCommand::Kind::Rect, {0, -10, 0}, {2, 2}, red));
    s = Draw();
    Pixel sky = At(s, 480, 480);
    EXPECT_LT(sky.r, 100) << "the square under the backdrop shows";
    ExpectNear(At(s, 480, 780), red, "square over the backdrop");
    ExpectNear(At(s, 5, 480), camera->barColor, "left bar under a picture cover");
}

// A button's 9-slice picture is put together once for its box and then drawn as one picture: the pixels are
// those its nine pieces drawn one by one give, and a box seen before costs nothing.
TEST_F(SdlRendererTest, ASlicedPictureIsPutTogetherOnceAndLooksLikeItsNinePieces) {
    Open(540, 960);
    const float perPixel = camera->worldPerReferencePixel() * 2;  // world units per output pixel
    const Sprite* sprite =
        SpriteLibrary::GetSliced("ui_button_small", {75 * perPixel, 75 * perPixel}, 0.3f, 0.3f, 0.3f, 0.3f);
    struct Case {
        Vector2 box;  // output pixels
        Color color;
    };
    const Case cases[] = {{{75.4f, 75}, Color::white()},
                          {{160, 75}, Color::Bytes(250, 250, 255)},
                          {{60.5f, 130.25f}, Color{0.6f, 0.62f, 0.7f, 0.5f}},
                          {{40, 40}, Color::white().WithAlpha(0.8f)}};  // smaller than its two borders
    SdlSpriteTextures& sprites = offscreen->renderer().sprites();
    for (const Case& k : cases) {
        list.Clear();
        DrawCommand c = Command(DrawCommand::Kind::Sprite, {0.3f, -0.2f, 0}, k.box * perPixel, k.color);
        c.sprite = sprite;
        c.sliced = true;
        list.Add(c);
        const int before = sprites.compositions();
        std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> composed(
            SDL_ConvertSurfaceFormat(Draw(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
        EXPECT_EQ(sprites.compositions(), before + 1);
        Draw();
        EXPECT_EQ(sprites.compositions(), before + 1) << "put together again for the same box";

        // The nine pieces, drawn as a renderer without composing would.
        SDL_Renderer* r = offscreen->renderer().handle();
        const float ppu = 960 / camera->viewHeight();
        SdlSpriteTextures::Picture& p =
            sprites.Get("ui_button_small", sprite->size.x * ppu, sprite->size.y * ppu);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        const Color bg = camera->backgroundColor;
        SDL_SetRenderDrawColor(r, static_cast<Uint8>(std::lround(bg.r * 255)),
                               static_cast<Uint8>(std::lround(bg.g * 255)),
                               static_cast<Uint8>(std::lround(bg.b * 255)), 255);
        SDL_RenderClear(r);
        const float x = 270 + 0.3f * ppu - k.box.x / 2, y = 480 + 0.2f * ppu - k.box.y / 2;
        float border = 0.3f * sprite->size.x * ppu, bw = border, bh = border;
        if (2 * bw > k.box.x) bw = k.box.x / 2;
        if (2 * bh > k.box.y) bh = k.box.y / 2;
        const float sx[4] = {0, 0.3f * p.width, p.width - 0.3f * p.width, static_cast<float>(p.width)};
        const float sy[4] = {0, 0.3f * p.height, p.height - 0.3f * p.height, static_cast<float>(p.height)};
        // Cut by the box's size on whole pixels, placed at its rounded corner.
        const float x0 = std::round(x), y0 = std::round(y), w = std::round(k.box.x), h = std::round(k.box.y);
        const float dx[4] = {x0, x0 + std::round(bw), x0 + std::round(w - bw), x0 + w};
        const float dy[4] = {y0, y0 + std::round(bh), y0 + std::round(h - bh), y0 + h};
        SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(p.texture, static_cast<Uint8>(std::lround(k.color.r * 255)),
                               static_cast<Uint8>(std::lround(k.color.g * 255)),
                               static_cast<Uint8>(std::lround(k.color.b * 255)));
        SDL_SetTextureAlphaMod(p.texture, static_cast<Uint8>(std::lround(k.color.a * 255)));
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                SDL_Rect src{static_cast<int>(std::lround(sx[col])), static_cast<int>(std::lround(sy[row])),
                             static_cast<int>(std::lround(sx[col + 1]) - std::lround(sx[col])),
                             static_cast<int>(std::lround(sy[row + 1]) - std::lround(sy[row]))};
                SDL_FRect dst{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
                if (src.w > 0 && src.h > 0 && dst.w > 0 && dst.h > 0)
                    SDL_RenderCopyF(r, p.texture, &src, &dst);
            }
        if (pixels) SDL_FreeSurface(pixels);
        pixels = offscreen->renderer().ReadPixels();
        int most = 0, painted = 0;
        for (int py = 0; py < 960; ++py)
            for (int px = 0; px < 540; ++px) {
                const Uint32 a =
                    static_cast<const Uint32*>(composed->pixels)[py * (composed->pitch / 4) + px];
                const Uint32 b = static_cast<const Uint32*>(pixels->pixels)[py * (pixels->pitch / 4) + px];
                for (int shift = 0; shift < 32; shift += 8)
                    most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xff) -
                                                   static_cast<int>((b >> shift) & 0xff)));
                painted += px >= dx[0] && px < dx[3] && py >= dy[0] && py < dy[3];
            }
        // A box first met while drawing (a pose of a pulse) is put together by the processor, its
        // stretched pieces sampled as SDL samples them to within a level or two; tinted or faded, the
        // colour is in the copy's pixels before blending rather than applied while blending: a level more.
        const bool white = k.color.r == 1 && k.color.g == 1 && k.color.b == 1 && k.color.a == 1;
        EXPECT_LE(most, white ? 2 : 3) << "box " << k.box.x << "x" << k.box.y;
        EXPECT_GT(painted, 1000);
    }
}

// Floating scores come from a pool of labels, a few on screen at once: a label not drawn for a second gives
// its own textures to the next of its look that shows a number, so the pool does not make new ones as it
// goes round.
TEST_F(SdlRendererTest, AnIdleNumberLabelsTexturesServeTheNextLabelOfItsLook) {
    Open(540, 960);
    SdlTextTextures& texts = offscreen->renderer().texts();
    const int first = 0, second = 0, third = 0;
    ASSERT_NE(texts.Get("+ 10", "bold", 40, 4, 1, 0, true, &first), nullptr);
    ASSERT_NE(texts.Get("+ 25", "bold", 40, 4, 1, 0, true, &second), nullptr);
    EXPECT_EQ(texts.numberSlots(), 2);  // both on screen: each its own
    for (int frame = 0; frame < 61; ++frame) texts.EndFrame();
    SdlTextTextures::Entry* taken = texts.Get("+ 200", "bold", 40, 4, 1, 0, true, &third);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->text, "+ 200");
    EXPECT_EQ(texts.numberSlots(), 2);
    // A label of another look has textures of its own.
    ASSERT_NE(texts.Get("+ 10", "bold", 30, 4, 1, 0, true, &first), nullptr);
    EXPECT_EQ(texts.numberSlots(), 3);
}

// A floating score is put together from its face's glyphs each time it is drawn, fading, with its outline
// and shadow, and looks as the same label drawn from textures of its own; it keeps none.
TEST_F(SdlRendererTest, AFleetingNumberLooksAsALabelOfItsOwnAndKeepsNoTextures) {
    Open(540, 960);
    std::string score = "+ 250";
    TextRun run = Label(score, 80, 9, Color::Bytes(28, 29, 79, 150));
    run.shadowOffset = {4, -8};
    run.shadowColor = Color::Bytes(12, 12, 40, 90);
    DrawCommand c = Command(DrawCommand::Kind::Text, {0, 2, 0}, {12, 4}, Color::Bytes(255, 226, 96, 150));
    c.text = &run;
    list.Add(c);
    SdlTextTextures& texts = offscreen->renderer().texts();
    auto frame = [&] {
        SDL_Surface* s = Draw();
        std::vector<Uint32> copy(static_cast<std::size_t>(s->w * s->h));
        for (int y = 0; y < s->h; ++y)
            std::memcpy(&copy[static_cast<std::size_t>(y * s->w)],
                        static_cast<const Uint8*>(s->pixels) + y * s->pitch,
                        static_cast<std::size_t>(s->w) * 4);
        return copy;
    };
    const std::vector<Uint32> own = frame();
    const int slots = texts.numberSlots(), rasterised = texts.rasterisations();
    list.Clear();
    TextRun another = run;  // another label: drawn from textures, it would have its own
    another.fleeting = true;
    c.text = &another;
    list.Add(c);
    const std::vector<Uint32> fleeting = frame();
    EXPECT_EQ(texts.numberSlots(), slots);
    EXPECT_EQ(texts.rasterisations(), rasterised);
    int differing = 0, inked = 0;
    for (std::size_t i = 0; i < own.size(); ++i) {
        differing += own[i] != fleeting[i];
        inked += (own[i] & 0xffffff) != 0;
    }
    EXPECT_GT(inked, 2000);
    EXPECT_EQ(differing, 0);
}

// A label counting up (a score) keeps textures of its own: each new number is put together from glyphs
// made once instead of being rasterised, and its textures hold the pixels the rasterised text has.
TEST_F(SdlRendererTest, ALabelsChangingNumbersAreNotRasterisedAndLookTheSame) {
    Open(540, 960);
    std::string score = "0";
    TextRun run;
    run.text = &score;
    run.fontSize = 64;
    run.pixelsToWorld = camera->worldPerReferencePixel();
    run.outlineWidth = 4;
    run.outlineColor = Color{0.1f, 0.1f, 0.3f};
    DrawCommand c = Command(DrawCommand::Kind::Text, {0, 2, 0}, {12, 4}, Color{1, 0.9f, 0.2f});
    c.text = &run;
    list.Add(c);
    SdlTextTextures& texts = offscreen->renderer().texts();
    const int rasterised = texts.rasterisations();
    for (int value : {0, 25, 75, 175, 975, 1475, 12475, 99975}) {
        score = std::to_string(value);
        if (value >= 1000) score.insert(score.size() - 3, ",");
        SDL_Surface* s = Draw();
        int shown = 0;
        for (int y = 380; y < 580; ++y)
            for (int x = 0; x < 540; ++x) {
                Pixel p = At(s, x, y);
                shown += p.r > 220 && p.g > 190 && p.b < 90;
            }
        EXPECT_GT(shown, 40 * static_cast<int>(score.size())) << score;
    }
    EXPECT_EQ(texts.rasterisations(), rasterised);
    EXPECT_EQ(texts.compositions(), 8);

    // The same numbers asked without an owner are rasterised whole: the pictures are the same.
    SDL_Renderer* r = offscreen->renderer().handle();
    auto pixelsOf = [&](SdlTextTextures::Texture& t) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
        SDL_RenderClear(r);
        SDL_SetTextureColorMod(t.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(t.texture, 255);
        SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_NONE);
        const SDL_Rect src{0, 0, t.width, t.height};
        SDL_RenderCopy(r, t.texture, &src, &src);
        SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        std::vector<Uint32> out(static_cast<size_t>(t.width * t.height));
        SDL_RenderReadPixels(r, &src, SDL_PIXELFORMAT_ARGB8888, out.data(), t.width * 4);
        return out;
    };
    for (const char* text : {"7", "1,234", "+ 500"}) {
        SdlTextTextures::Entry* own = texts.Get(text, "bold", 32, 2, 1, 0, true, &run);
        ASSERT_NE(own, nullptr);
        const std::vector<Uint32> fill = pixelsOf(own->fill), outlined = pixelsOf(own->outlined);
        const std::vector<std::uint32_t> kept = own->fill.pixels;
        SdlTextTextures::Entry* whole = texts.Get(text, "bold", 32, 2, 1, 0, true);
        ASSERT_NE(whole, nullptr);
        EXPECT_EQ(whole->fill.width, own->fill.width) << text;
        EXPECT_EQ(whole->outlined.width, own->outlined.width) << text;
        EXPECT_EQ(pixelsOf(whole->fill), fill) << text;
        EXPECT_EQ(pixelsOf(whole->outlined), outlined) << text;
        EXPECT_EQ(whole->fill.pixels, kept) << text;  // what their tinted copies are made from
    }
}

// What a hidden screen will show, handed over ahead, is made a few milliseconds a frame in the draws that
// follow: when it is first drawn nothing is left to rasterise or put together.
TEST_F(SdlRendererTest, WhatIsPreparedAheadIsMadeBeforeItIsFirstDrawn) {
    Open(540, 960);
    std::string title = "Game Over";
    TextRun run;
    run.text = &title;
    run.fontSize = 90;
    run.pixelsToWorld = camera->worldPerReferencePixel();
    run.outlineWidth = 4;
    run.outlineColor = Color{0.1f, 0.1f, 0.3f};
    DrawCommand text = Command(DrawCommand::Kind::Text, {0, 4, 0}, {14, 3}, Color{1, 0.8f, 0.2f, 0});
    text.text = &run;
    DrawCommand panel = Command(DrawCommand::Kind::Sprite, {0, 0, 0}, {14, 18}, Color::white().WithAlpha(0));
    panel.sprite = SpriteLibrary::GetSliced("ui_panel", {14, 18}, 0.2f, 0.2f, 0.2f, 0.2f);
    panel.sliced = true;
    DrawList ahead;
    ahead.SetAhead(true);
    ahead.Add(text);
    ahead.Add(panel);
    offscreen->renderer().Prepare(ahead, camera);
    for (int i = 0; i < 10; ++i) Draw();  // an empty list: the splash's frames
    const int texts = offscreen->renderer().texts().rasterisations();
    const int pictures = offscreen->renderer().sprites().rasterisations();
    const int slices = offscreen->renderer().sprites().compositions();
    EXPECT_EQ(texts, 2);  // fill and outline
    EXPECT_EQ(slices, 1);
    // Shown, faded in: as it was made.
    text.color.a = 1;
    panel.color.a = 1;
    list.Add(panel);
    list.Add(text);
    Draw();
    EXPECT_EQ(offscreen->renderer().texts().rasterisations(), texts);
    EXPECT_EQ(offscreen->renderer().sprites().rasterisations(), pictures);
    EXPECT_EQ(offscreen->renderer().sprites().compositions(), slices);
}

// Buttons of one picture at rest and the poses of one's bounce, made ahead: the bounce is put together in
// a texture made ahead as large as its largest pose, and never over a box at rest, so showing the popup
// makes no texture and puts none of its boxes at rest together again.
TEST_F(SdlRendererTest, ABouncesPosesGoThroughATextureMadeAheadAndLeaveTheBoxesAtRest) {
    Open(540, 960);
    // A canvas's button: sized in reference pixels, scaled to the world by its canvas (and its bounce).
    const float perReference = camera->worldPerReferencePixel();
    const Sprite* button = SpriteLibrary::GetSliced("ui_button", {300, 85}, 0.3f, 0.3f, 0.3f, 0.3f);
    auto box = [&](float width, float y, float scale) {
        const float s = perReference * scale;
        DrawCommand c = Command(DrawCommand::Kind::Sprite, {0, y, 0}, {width * s, 85 * s}, Color::white());
        c.sprite = button;
        c.sliced = true;
        c.sliceScale = {s, s};
        return c;
    };
    const float widths[] = {300, 280, 320}, scales[] = {0.9f, 0.95f, 1.05f, 1.1f};
    DrawList ahead;
    ahead.SetAhead(true);
    for (int i = 0; i < 3; ++i) ahead.Add(box(widths[i], 3.0f * static_cast<float>(i), 1));
    ahead.SetPosing(true);
    for (float s : scales) ahead.Add(box(280, 3, s));
    ahead.SetPosing(false);
    offscreen->renderer().Prepare(ahead, camera);
    for (int i = 0; i < 10; ++i) Draw();  // the splash's frames
    auto& sprites = offscreen->renderer().sprites();
    const int textures = sprites.poseTextures(), composed = sprites.compositions();
    EXPECT_EQ(textures, 1);
    const int poses = 6;
    for (int k = 0; k < poses; ++k) {  // the popup opens: its second button bounces in, the others at rest
        const float s = 0.9f + 0.04f * static_cast<float>(k);
        list.Add(box(300, 0, 1));
        list.Add(box(280, 3, s));
        list.Add(box(320, 6, 1));
        Draw();
        list.Clear();
    }
    for (int i = 0; i < 3; ++i) list.Add(box(widths[i], 3.0f * static_cast<float>(i), 1));
    Draw();
    EXPECT_EQ(sprites.poseTextures(), textures);
    EXPECT_EQ(sprites.compositions(), composed + poses);
}

// An empty label that will show a price has its face's digits made ahead at rest and at the sizes its
// bounce takes it through: popping in with its button as a round starts, it makes none.
TEST_F(SdlRendererTest, ALabelsDigitsAreMadeAheadAtItsBouncesSizesToo) {
    Open(540, 960);
    std::string placeholder = "0", price = "10";  // an empty label is made ahead as a 0
    TextRun run;
    run.text = &placeholder;
    run.fontSize = 46;
    run.pixelsToWorld = camera->worldPerReferencePixel();
    run.digitsAhead = true;
    DrawCommand label = Command(DrawCommand::Kind::Text, {0, -6, 0}, {4, 2}, Color::white());
    label.text = &run;
    DrawList ahead;
    ahead.SetAhead(true);
    ahead.Add(label);
    ahead.SetPosing(true);
    for (float scale : {1.05f, 1.1f}) {
        TextRun pose = run;
        pose.pixelsToWorld = run.pixelsToWorld * scale;
        DrawCommand c = label;
        c.text = ahead.Keep(pose);
        ahead.Add(c);
    }
    ahead.SetPosing(false);
    offscreen->renderer().Prepare(ahead, camera);
    for (int i = 0; i < 10; ++i) Draw();  // the splash's frames
    const int made = offscreen->renderer().texts().glyphSetCount();
    EXPECT_EQ(made, 3);
    run.text = &price;
    run.digitsAhead = false;
    for (float scale : {1.1f, 1.05f, 1.0f}) {
        TextRun shown = run;
        shown.pixelsToWorld = run.pixelsToWorld * scale;
        DrawCommand c = label;
        c.text = &shown;
        list.Add(c);
        Draw();
        list.Clear();
    }
    EXPECT_EQ(offscreen->renderer().texts().glyphSetCount(), made);
}

// An empty label that will show a number (a score popup's) has its own textures made ahead, as wide as
// its box: the long number it first shows, as the popup opens, is put together in them and nothing is
// made. Of a pool of empty labels of one look, only a couple are given textures: they share as they go idle.
TEST_F(SdlRendererTest, AnEmptyLabelsOwnTexturesAreMadeAheadAsWideAsItsBox) {
    Open(540, 960);
    std::string placeholder = "0", score = "1,234,567";
    std::vector<TextRun> runs(4);
    DrawList ahead;
    ahead.SetAhead(true);
    for (TextRun& run : runs) {
        run.text = &placeholder;
        run.fontSize = 46;
        run.pixelsToWorld = camera->worldPerReferencePixel();
        run.digitsAhead = true;
        DrawCommand label = Command(DrawCommand::Kind::Text, {0, -6, 0}, {12, 2}, Color{0.2f, 0.2f, 0.5f});
        label.text = &run;
        ahead.Add(label);
    }
    offscreen->renderer().Prepare(ahead, camera);
    for (int i = 0; i < 10; ++i) Draw();  // the splash's frames
    SdlTextTextures& texts = offscreen->renderer().texts();
    EXPECT_EQ(texts.numberSlots(), 2);
    const int px = 23;  // 46 reference pixels in a view half as high as the reference one
    SdlTextTextures::Entry* made = texts.Get(placeholder, "bold", px, 0, 1, 0, false, &runs[0]);
    ASSERT_NE(made, nullptr);
    SDL_Texture* texture = made->fill.texture;
    const int copies = made->fill.tinted.size();
    EXPECT_EQ(copies, 1);  // in its ink

    TextRun shown = runs[0];
    shown.text = &score;
    shown.digitsAhead = false;
    DrawCommand label = Command(DrawCommand::Kind::Text, {0, -6, 0}, {12, 2}, Color{0.2f, 0.2f, 0.5f});
    label.text = &runs[0];
    runs[0] = shown;
    list.Add(label);
    Draw();
    EXPECT_EQ(texts.numberSlots(), 2);
    SdlTextTextures::Entry* drawn = texts.Get(score, "bold", px, 0, 1, 0, false, &runs[0]);
    ASSERT_EQ(drawn, made);
    EXPECT_EQ(drawn->fill.texture, texture);
    EXPECT_EQ(drawn->fill.tinted.size(), copies);
    EXPECT_GT(drawn->fill.width, px * 4);  // wider than a label's textures are made for its first number
}

// Labels made ahead over several frames (the splash's) each keep the textures made for them, however long
// the first one waited: a label made ahead later takes none of them as a label showing a number would.
TEST_F(SdlRendererTest, LabelsMadeAheadFramesApartKeepTheirOwnTextures) {
    Open(540, 960);
    std::string placeholder = "0";
    std::vector<TextRun> runs(2);
    for (TextRun& run : runs) {
        run.text = &placeholder;
        run.fontSize = 46;
        run.pixelsToWorld = camera->worldPerReferencePixel();
        run.digitsAhead = true;
    }
    SdlTextTextures& texts = offscreen->renderer().texts();
    const int px = 23;  // 46 reference pixels in a view half as high as the reference one
    for (TextRun& run : runs) {
        DrawList ahead;
        ahead.SetAhead(true);
        DrawCommand label = Command(DrawCommand::Kind::Text, {0, -6, 0}, {12, 2}, Color::white());
        label.text = &run;
        ahead.Add(label);
        offscreen->renderer().Prepare(ahead, camera);
        for (int i = 0; i < 90; ++i) Draw();  // more than a second of frames
    }
    EXPECT_EQ(texts.numberSlots(), 2);
    SdlTextTextures::Entry* first = texts.Get(placeholder, "bold", px, 0, 1, 0, false, &runs[0]);
    SdlTextTextures::Entry* second = texts.Get(placeholder, "bold", px, 0, 1, 0, false, &runs[1]);
    EXPECT_NE(first, second);
    EXPECT_EQ(texts.numberSlots(), 2);
}

// Under a popup's translucent cover the paused round is dimmed by the processor to the pixels SDL's own
// blended fill gives, kept as one picture once its strips are made (one a frame while it stays the
// same), and copied while it stays the same; anything moving under the cover is drawn again.
TEST_F(SdlRendererTest, APopupsDimmedViewIsKeptAsOnePictureWhileItStaysTheSame) {
    Open(540, 960);
    const Color red{1, 0, 0};
    DrawCommand backdrop = Command(DrawCommand::Kind::Sprite, {0, 0, 0}, {18, 32}, Color::white());
    backdrop.sprite = SpriteLibrary::Get("background", {18, 32});
    DrawCommand square = Command(DrawCommand::Kind::Rect, {-5, 0, 0}, {4, 4}, red);
    const DrawCommand dimmer = Command(DrawCommand::Kind::Rect, {0, 0, 0}, {18, 32}, Color{0, 0, 0.1f, 0.7f});
    const DrawCommand popup = Command(DrawCommand::Kind::Rect, {0, -10, 0}, {10, 4}, Color{1, 1, 1});
    auto fill = [&](bool covered) {
        list.Clear();
        list.Add(backdrop);
        list.Add(square);
        if (!covered) return;
        list.Add(dimmer);
        list.Add(popup);
    };
    auto copy = [](SDL_Surface* s) {
        return std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>(
            SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
    };
    // What SDL itself makes of the cover: its blended fill over the view drawn without it.
    fill(false);
    auto sdls = copy(Draw());
    SDL_Renderer* own = SDL_CreateSoftwareRenderer(sdls.get());
    ASSERT_NE(own, nullptr);
    SDL_SetRenderDrawBlendMode(own, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(own, 0, 0, 26, 179);
    SDL_RenderFillRect(own, nullptr);
    SDL_RenderFlush(own);
    SDL_DestroyRenderer(own);
    auto sameAbovePopup = [](SDL_Surface* a, SDL_Surface* b) {  // the popup starts at row 720
        return std::memcmp(a->pixels, b->pixels, static_cast<size_t>(a->pitch) * 700) == 0;
    };

    fill(true);
    const int strips = SdlUnderlay::StripsFor(540, 960);
    ASSERT_GT(strips, 1);
    auto first = copy(Draw());
    EXPECT_TRUE(sameAbovePopup(first.get(), sdls.get()));
    for (int i = 0; i < strips; ++i) {  // from the second frame on, one a frame
        EXPECT_EQ(offscreen->renderer().underlays(), 0) << "strips made: " << i;
        Draw();
    }
    EXPECT_EQ(offscreen->renderer().underlays(), 1);  // the last strip made: kept
    auto kept = copy(pixels);
    SDL_Surface* copied = Draw();  // copied from what was kept
    EXPECT_EQ(offscreen->renderer().underlays(), 1);
    auto same = [](SDL_Surface* a, SDL_Surface* b) {
        return std::memcmp(a->pixels, b->pixels, static_cast<size_t>(a->pitch) * static_cast<size_t>(a->h)) ==
               0;
    };
    EXPECT_TRUE(same(first.get(), kept.get()));
    EXPECT_TRUE(same(kept.get(), copied));
    Pixel dimmedRed = At(copied, 135, 480);
    EXPECT_GT(dimmedRed.r, 50);
    EXPECT_LT(dimmedRed.r, 120);
    ExpectNear(At(copied, 270, 800), Color{1, 1, 1}, "the popup over the cover");

    // The square moves under the cover: drawn again where it is now, and kept at once.
    square.position.x = 5;
    fill(true);
    SDL_Surface* moved = Draw();
    EXPECT_LT(At(moved, 135, 480).r, 40);
    EXPECT_GT(At(moved, 405, 480).r, 50);
    EXPECT_EQ(offscreen->renderer().underlays(), 2);
}
