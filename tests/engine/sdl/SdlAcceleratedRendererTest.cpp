// The accelerated renderers (OpenGL, OpenGL ES 2: the browser's WebGL) draw through SDL's offscreen video
// driver, which Mesa serves without a display, and are held to the software renderer's pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/sdl/SdlDriverChoice.h"
#include "engine/sdl/SdlFleetingTextures.h"
#include "engine/sdl/SdlOffscreen.h"
#include "support/DrawCommands.h"
#include "support/PictureDifference.h"

using namespace engine;
using testsupport::Command;
using testsupport::PictureDifference;

namespace {
struct SdlAcceleratedRendererTest : ::testing::Test {
    TextRun Label(const std::string& text, int fontSize) const {
        TextRun run;
        run.text = &text;
        run.fontSize = fontSize;
        run.pixelsToWorld = camera->worldPerReferencePixel();
        return run;
    }
    // The list drawn `frames` times by a renderer of its own, 540 × 960 unless said, and the last frame.
    Picture Frame(RendererChoice choice, int frames = 2, int width = 540, int height = 960) {
        SdlOffscreen offscreen;
        Picture picture;
        EXPECT_TRUE(offscreen.Open(width, height, choice));
        EXPECT_EQ(offscreen.renderer().software(), choice == RendererChoice::Software)
            << "no accelerated renderer without a display here (Mesa's EGL and llvmpipe: "
               "scripts/install-deps.sh)";
        for (int i = 0; i < frames; ++i) offscreen.renderer().Draw(list, camera);
        EXPECT_TRUE(offscreen.renderer().Capture(picture));
        return picture;
    }

    Scene scene;
    Camera* camera = scene.CreateObject("Camera")->AddComponent<Camera>();  // 18 × 32 units
    DrawList list;
};
}  // namespace

// Whatever the game draws looks the same on OpenGL and OpenGL ES 2 as on the software renderer. They blend
// and tint with their own rounding (a level or two a layer, a few where layers pile up: a label's shadow,
// outline and fill over a panel); a turned picture is sampled at slightly other places along its edges, and
// a 9-slice's stretched middle next to its borders: a few dozen pixels there differ by up to a few dozen
// levels (a pixel of the tile's edge is a tenth lighter or darker). A fault (a tint lost, a piece out of
// place, a flip the wrong way) moves thousands of pixels by a hundred levels and more.
TEST_F(SdlAcceleratedRendererTest, DrawsWhatTheSoftwareRendererDraws) {
    const std::string title = "Game Over", score = "35,710", floating = "+ 25";
    TextRun label = Label(title, 90), number = Label(score, 120), fleeting = Label(floating, 80);
    label.outlineWidth = 6;
    label.outlineColor = Color::Bytes(28, 29, 79);
    label.shadowOffset = {4, -8};
    label.shadowColor = Color::Bytes(12, 12, 40, 150);
    fleeting.outlineWidth = 9;
    fleeting.outlineColor = Color::Bytes(28, 29, 79, 200);
    fleeting.shadowOffset = {4, -8};
    fleeting.shadowColor = Color::Bytes(12, 12, 40, 150);
    fleeting.fleeting = true;
    const float perPixel = camera->worldPerReferencePixel() * 2;  // world units per output pixel
    const Sprite* button =
        SpriteLibrary::GetSliced("ui_button_small", {75 * perPixel, 75 * perPixel}, 0.3f, 0.3f, 0.3f, 0.3f);
    auto sprite = [&](const char* name, Vector3 at, Vector2 size, Color colour) {
        DrawCommand c = Command(DrawCommand::Kind::Sprite, at, size, colour);
        c.sprite = SpriteLibrary::Get(name, size);
        return c;
    };
    const struct {
        const char* what;
        std::function<void()> draw;
        int largest;  // no channel further apart than this
        int beyond;   // pixels more than a few levels apart
        int width = 540, height = 960;
    } cases[] = {
        {"the backdrop, opaque, and a coin tinted and one faded",
         [&] {
             list.Add(sprite("background", {0, 0, 0}, {18, 32}, Color::white()));
             list.Add(sprite("coin_white_25", {-3, 2, 0}, {1.2f, 1.2f}, Color::Bytes(255, 160, 40)));
             list.Add(sprite("coin_gold", {3, 2, 0}, {1.2f, 1.2f}, Color::white().WithAlpha(0.4f)));
         },
         4, 0},
        {"the penguin mirrored both ways, and a tile turned about its pivot",
         [&] {
             DrawCommand penguin = sprite("penguin_run0", {-3, 0, 0}, {4.65f, 4.0f}, Color::white());
             penguin.flipX = true;
             list.Add(penguin);
             penguin.position = {3, 0, 0};
             penguin.flipY = true;
             list.Add(penguin);
             DrawCommand tile = sprite("tile_ice", {0, -8, 0}, {5.21f, 1.78f}, Color::white());
             tile.rotation = 25;
             tile.pivot = {0.2f, 0.5f};
             list.Add(tile);
         },
         40, 120},
        {"a sliced button at rest, pressed (tinted) and in a bounce's pose",
         [&] {
             DrawCommand c = Command(DrawCommand::Kind::Sprite, {-4, 6, 0}, {160 * perPixel, 75 * perPixel},
                                     Color::white());
             c.sprite = button;
             c.sliced = true;
             list.Add(c);
             c.position = {4, 6, 0};
             c.color = Color{0.6f, 0.62f, 0.7f, 0.9f};
             list.Add(c);
             c.position = {0, 0, 0};
             c.size = {190 * perPixel, 92 * perPixel};
             c.color = Color::white();
             c.pose = true;
             list.Add(c);
         },
         16, 8},
        {"labels with an outline and a shadow, a number, and a floating score fading",
         [&] {
             DrawCommand c = Command(DrawCommand::Kind::Text, {0, 8, 0}, {16, 3}, Color::Bytes(40, 40, 70));
             c.text = &label;
             list.Add(c);
             c.position = {0, 3, 0};
             c.text = &number;
             list.Add(c);
             c.position = {0, -4, 0};
             c.color = Color::Bytes(255, 226, 96, 150);
             c.text = &fleeting;
             list.Add(c);
         },
         8, 0},
        {"a popup's dimmer over the view and a panel over it, letterboxed",
         [&] {
             list.Add(sprite("background", {0, 0, 0}, {18, 32}, Color::white()));
             list.Add(Command(DrawCommand::Kind::Rect, {0, 0, 0}, {18, 32}, Color{0, 0, 0, 0.7f}));
             list.Add(Command(DrawCommand::Kind::Rect, {0, 0, 0}, {10, 8}, Color::Bytes(230, 240, 255)));
         },
         4, 0, 540, 1060},
    };
    for (const auto& c : cases) {
        list.Clear();
        c.draw();
        const Picture software = Frame(RendererChoice::Software, 2, c.width, c.height);
        for (RendererChoice accelerated : {RendererChoice::Gl, RendererChoice::Gles2}) {
            const PictureDifference d =
                PictureDifference::Of(software, Frame(accelerated, 2, c.width, c.height));
            const char* name = accelerated == RendererChoice::Gl ? "OpenGL" : "OpenGL ES 2";
            EXPECT_LE(d.largest, c.largest) << c.what << " on " << name;
            EXPECT_LE(d.beyond, c.beyond) << c.what << " on " << name;
        }
    }
}

// Floating scores are drawn from a few pairs of textures made ahead: a number held already is drawn from
// its pair; a new one paints over the pair drawn longest ago, never one drawn in the same frame, and finds
// none when every pair is drawn this frame or it is longer than they are wide.
TEST_F(SdlAcceleratedRendererTest, FleetingNumbersAreHeldInTexturesMadeAheadAndPaintedOverOldestFirst) {
    SdlOffscreen offscreen;
    ASSERT_TRUE(offscreen.Open(540, 960, RendererChoice::Gl));
    const SdlGlyphSet* glyphs = offscreen.renderer().texts().GlyphsFor("bold", 40, 0);
    const SdlGlyphSet* outlined = offscreen.renderer().texts().GlyphsFor("bold", 40, 4);
    ASSERT_NE(glyphs, nullptr);
    ASSERT_NE(outlined, nullptr);
    SdlFleetingTextures pool(offscreen.renderer().handle());
    pool.Reserve(200, 80);
    ASSERT_GT(pool.pairs(), 2);
    pool.BeginFrame();
    const SdlFleetingTextures::Held* first = pool.For("+ 25", *glyphs, outlined);
    ASSERT_NE(first, nullptr);
    EXPECT_GT(first->fillWidth, 0);
    EXPECT_GT(first->outlineWidth, first->fillWidth);
    EXPECT_EQ(pool.For("+ 25", *glyphs, outlined), first);
    EXPECT_NE(pool.For("+ 25", *glyphs, nullptr), first) << "another look is another number";
    for (int i = 2; i < pool.pairs(); ++i)
        EXPECT_NE(pool.For("+ " + std::to_string(i), *glyphs, nullptr), nullptr) << i;
    EXPECT_EQ(pool.For("+ 500", *glyphs, nullptr), nullptr) << "every pair is drawn this frame";
    pool.BeginFrame();
    EXPECT_EQ(pool.For("+ 500", *glyphs, nullptr), first) << "the pair drawn longest ago";
    EXPECT_EQ(pool.For("1,234,567,890,123", *glyphs, nullptr), nullptr) << "wider than the pairs";
}
