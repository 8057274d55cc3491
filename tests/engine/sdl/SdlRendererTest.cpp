#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/sdl/SdlOffscreen.h"

using namespace engine;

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
    DrawCommand Command(DrawCommand::Kind kind, Vector3 at, Vector2 size, Color color) {
        DrawCommand c;
        c.kind = kind;
        c.position = at;
        c.size = size;
        c.color = color;
        return c;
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
    TextRun run;
    run.text = &words;
    run.fontSize = 120;
    run.pixelsToWorld = camera->worldPerReferencePixel();
    run.outlineWidth = 6;
    run.outlineColor = Color{0, 0, 1};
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
