/*
 * Builds small canvases, collects the scene's draw commands and compares them with what should
 * reach the screen: their order, place, size, colour and text. Components are changed between
 * collections, so a test sees the next list follow the change. Sizes are given in canvas pixels
 * and drawn in world units, 60 pixels to the unit, which is where the 1 / 60 factors in the
 * expectations come from. The middle of the canvas lies at the world's origin.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

using engine::Color;
using engine::DrawCommand;
using engine::DrawList;
using engine::Vector2;
using engine::ui::Canvas;
using engine::ui::Image;
using engine::ui::Text;

class CanvasDraws : public UiFixture {
  protected:
    // Refills the one shared list and returns its items by reference. A reference or pointer kept
    // from an earlier call must not be used after the next one, as the commands behind it are
    // replaced.
    const std::vector<DrawCommand>& Collect() {
        scene.System<engine::RenderWorld>().Collect(list);
        return list.items();
    }
    // A 120 x 60 pixel box anchored at the middle of the canvas, so 2 x 1 in the world. The colour
    // doubles as a label by which a test recognises the image among the commands.
    Image* MakeImage(Canvas* canvas, const std::string& name, Color color, Vector2 position = {0, 0}) {
        auto* image = MakeElement(name, canvas->transform(), {0.5f, 0.5f}, {120, 60}, position)
                          ->gameObject()
                          ->AddComponent<Image>();
        image->SetColor(color);
        return image;
    }
    DrawList list;
};

TEST_F(CanvasDraws, CanvasesDrawAboveTheWorldInSortOrder) {
    auto* world = scene.CreateObject("tile")->AddComponent<engine::SpriteRenderer>();
    world->SetSprite(engine::SpriteLibrary::Get("ice_tile", {5.21f, 1.78f}));
    // Higher than the popup's 10 on purpose: the tile must still come first, because canvases are
    // drawn in a layer above the world's and sorting orders do not compare across layers.
    world->SetSortingOrder(50);
    Canvas* popup = MakeCanvas("Popup", 10);
    Canvas* hud = MakeCanvas("HUD", 0);
    Canvas* title = MakeCanvas("Title", 0);  // same order as the HUD, made later: drawn after it
    MakeImage(popup, "p", Color(1, 0, 0));
    MakeImage(hud, "h1", Color(0, 1, 0));
    MakeImage(hud, "h2", Color(0, 0, 1));
    MakeImage(title, "t", Color(1, 1, 0));

    auto names = [&] {
        std::vector<Color> colors;
        for (const DrawCommand& c : Collect()) colors.push_back(c.color);
        return colors;
    };
    // White is the world tile, green and blue the HUD's images in the order they were made, yellow
    // the title, and red the popup with its order of 10.
    EXPECT_EQ(names(), (std::vector<Color>{Color::white(), Color(0, 1, 0), Color(0, 0, 1), Color(1, 1, 0),
                                           Color(1, 0, 0)}));
    EXPECT_EQ(list.items()[0].layer, 0);
    EXPECT_GT(list.items()[1].layer, 0);

    // A popup raised to the bottom of the stack, and a canvas hidden.
    popup->SetSortingOrder(-1);
    title->gameObject()->SetActive(false);
    // At -1 the popup goes below the HUD's 0 but stays above the world tile; the inactive title
    // adds no command.
    EXPECT_EQ(names(), (std::vector<Color>{Color::white(), Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1)}));
}

TEST_F(CanvasDraws, NestedCanvasDrawsByItsOwnOrder) {
    Canvas* screen = MakeCanvas("Screen", 0);
    // Its 3 has to beat the unrelated canvas's 1 although its parent has 0. Were it drawn along
    // with the parent, red would come before blue.
    Canvas* skills = MakeCanvas("Skills", 3, screen->transform());
    Canvas* other = MakeCanvas("Other", 1);
    MakeImage(skills, "skill", Color(1, 0, 0));
    MakeImage(screen, "bg", Color(0, 1, 0));
    MakeImage(other, "o", Color(0, 0, 1));
    const auto& items = Collect();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].color, Color(0, 1, 0));
    EXPECT_EQ(items[1].color, Color(0, 0, 1));
    EXPECT_EQ(items[2].color, Color(1, 0, 0));
    // It keeps the parent's layout: same place in the world as the parent canvas.
    EXPECT_NEAR(items[2].position.x, 0, 1e-4f);
}

TEST_F(CanvasDraws, ImageBoxSpriteSliceAndAspect) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* plain = MakeImage(canvas, "plain", Color(0.2f, 0.4f, 0.6f), {60, 120});
    // The position is that of the pivot, here the upper left corner: (60, 120) pixels become (1,
    // 2) in the world, whatever the box's size.
    plain->rectTransform()->SetPivot({0, 1});
    Image* panel = MakeImage(canvas, "panel", Color::white());
    panel->SetSprite(engine::SpriteLibrary::GetSliced("panel", {90, 90}, 0.25f, 0.25f, 0.25f, 0.25f));
    panel->SetType(Image::Type::Sliced);
    Image* icon = MakeImage(canvas, "icon", Color::white());
    icon->SetSprite(engine::SpriteLibrary::Get("coin", {50, 50}));
    icon->preserveAspect = true;

    const auto& items = Collect();
    ASSERT_EQ(items.size(), 3u);
    const DrawCommand& r = items[0];
    EXPECT_EQ(r.kind, DrawCommand::Kind::Rect);
    EXPECT_NEAR(r.position.x, 1, 1e-4f);
    EXPECT_NEAR(r.position.y, 2, 1e-4f);
    EXPECT_NEAR(r.size.x, 2, 1e-4f);
    EXPECT_NEAR(r.size.y, 1, 1e-4f);
    EXPECT_EQ(r.pivot, (Vector2{0, 1}));
    EXPECT_EQ(r.color, Color(0.2f, 0.4f, 0.6f));
    EXPECT_TRUE(items[1].sliced);
    // One pixel of the sliced sprite is one canvas pixel, so the slices are scaled by 1 / 60 into
    // world units.
    EXPECT_NEAR(items[1].sliceScale.x, 1 / 60.0f, 1e-6f);
    EXPECT_FALSE(items[2].sliced);
    EXPECT_NEAR(items[2].size.x, 1, 1e-4f);  // a square picture in a 2 × 1 box
    EXPECT_NEAR(items[2].size.y, 1, 1e-4f);
}

TEST_F(CanvasDraws, ButtonTintMultipliesIntoTheGraphicsOwnColour) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* image = MakeImage(canvas, "button", Color(1, 0.5f, 0.5f, 1));
    auto* button = image->gameObject()->AddComponent<engine::ui::Button>();
    engine::ui::ColorBlock colors;
    colors.highlightedColor = Color(0.9f, 0.9f, 0.9f);
    colors.pressedColor = Color(0.5f, 0.5f, 0.5f);
    colors.disabledColor = Color(0.5f, 0.5f, 0.5f, 0.5f);
    button->SetColors(colors);
    auto drawn = [&] { return Collect().at(0).color; };

    EXPECT_EQ(drawn(), Color(1, 0.5f, 0.5f, 1));
    Press({0, 0, 0});
    // Multiplied channel by channel: pressed 0.5 times (1, 0.5, 0.5) gives (0.5, 0.25, 0.25), and
    // alpha stays at 1.
    EXPECT_EQ(drawn(), Color(0.5f, 0.25f, 0.25f, 1));
    EXPECT_EQ(image->color(), Color(1, 0.5f, 0.5f, 1));  // the game's colour is untouched
    Release({0, 0, 0});
    EXPECT_EQ(drawn(), Color(0.9f, 0.45f, 0.45f, 1));  // still under the pointer
    // The box reaches 1 unit sideways and 0.5 up from the origin, so (5, 5) is well outside. The
    // queued move takes effect in the Frame that follows.
    Queue(engine::InputEvent::Type::PointerMove, {5, 5, 0});
    Frame();
    EXPECT_EQ(drawn(), Color(1, 0.5f, 0.5f, 1));
    button->SetInteractable(false);
    // The disabled tint has an alpha of its own, so the button also turns half transparent: 1 *
    // 0.5.
    EXPECT_EQ(drawn(), Color(0.5f, 0.25f, 0.25f, 0.5f));
    image->SetColor(Color::white());  // the game recolours it: the tint stays on top
    EXPECT_EQ(drawn(), Color(0.5f, 0.5f, 0.5f, 0.5f));
}

TEST_F(CanvasDraws, TextRunCarriesFontAndEffects) {
    Canvas* canvas = MakeCanvas("Canvas");
    // Anchored to the top edge of the canvas, 1920 pixels or 32 units high, so the edge is at y =
    // 16 and 100 pixels lower is 16 - 100 / 60, about 14.33.
    auto* rt = MakeElement("score", canvas->transform(), {0.5f, 1}, {600, 120}, {0, -100});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->SetText("1234");
    text->SetFont("regular");
    text->SetFontSize(80);
    text->SetAlignment(engine::TextAlign::UpperLeft);
    text->SetColor(Color(1, 1, 1, 0.5f));
    auto* outline = rt->gameObject()->AddComponent<engine::ui::Outline>();
    outline->SetEffectColor(Color(0, 0, 0, 1));
    outline->SetEffectDistance({3, -2});

    const auto& items = Collect();
    ASSERT_EQ(items.size(), 1u);
    const DrawCommand& c = items[0];
    ASSERT_EQ(c.kind, DrawCommand::Kind::Text);
    ASSERT_NE(c.text, nullptr);
    EXPECT_EQ(*c.text->text, "1234");
    EXPECT_EQ(c.text->font, "regular");
    EXPECT_EQ(c.text->fontSize, 80);
    EXPECT_EQ(c.text->align, engine::TextAlign::UpperLeft);
    // A label's outline is not a command of its own: the run carries it as a single width, 3 for a
    // distance of (3, -2).
    EXPECT_EQ(c.text->outlineWidth, 3);
    EXPECT_EQ(c.text->outlineColor, Color(0, 0, 0, 0.5f));  // fades with the label
    EXPECT_NEAR(c.text->pixelsToWorld, 1 / 60.0f, 1e-6f);
    EXPECT_NEAR(c.position.y, 16 - 100 / 60.0f, 1e-4f);

    outline->SetEnabled(false);
    auto* shadow = rt->gameObject()->AddComponent<engine::ui::Shadow>();
    shadow->SetEffectDistance({4, -4});
    // Keeps the shadow at its own alpha of 0.5; multiplied by the label's 0.5 it would be 0.25.
    shadow->useGraphicAlpha = false;
    const DrawCommand& s = Collect().at(0);
    EXPECT_EQ(s.text->outlineWidth, 0);
    EXPECT_EQ(s.text->shadowOffset, (Vector2{4, -4}));
    EXPECT_EQ(s.text->shadowColor, Color(0, 0, 0, 0.5f));

    // An empty label yields no command at all, even with a shadow enabled.
    text->SetText("");
    EXPECT_TRUE(Collect().empty());
}

TEST_F(CanvasDraws, ImageShadowDrawsAnOffsetCopyFirst) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* image = MakeImage(canvas, "card", Color::white());
    auto* shadow = image->gameObject()->AddComponent<engine::ui::Shadow>();
    shadow->SetEffectDistance({6, -6});
    const auto& items = Collect();
    ASSERT_EQ(items.size(), 2u);
    // An image's shadow is a separate command, placed before the image so that the image covers
    // it: 6 / 60 = 0.1 to the right and as much down.
    EXPECT_NEAR(items[0].position.x, 0.1f, 1e-5f);
    EXPECT_NEAR(items[0].position.y, -0.1f, 1e-5f);
    EXPECT_EQ(items[0].color, Color(0, 0, 0, 0.5f));
    EXPECT_EQ(items[1].color, Color::white());
}

// A label built hidden with an outline and a shadow (a pool's copy) has room for both in its list before
// it is first shown, so showing it in play registers them without allocating.
TEST_F(CanvasDraws, EffectsOfALabelBuiltHiddenHaveRoomBeforeItIsFirstShown) {
    Canvas* canvas = MakeCanvas("Canvas");
    engine::ui::RectTransform* rt = nullptr;
    {
        engine::Scene::BuildScope scope(scene);
        rt = MakeElement("score", canvas->transform(), {0.5f, 0.5f}, {200, 80}, {0, 0});
        // Hidden before the components are added, so that the effects do not register yet; the
        // list must be empty but already have its room.
        rt->gameObject()->SetActive(false);
        rt->gameObject()->AddComponent<Text>();
        rt->gameObject()->AddComponent<engine::ui::Outline>();
        rt->gameObject()->AddComponent<engine::ui::Shadow>();
    }
    auto* label = rt->gameObject()->GetComponent<Text>();
    EXPECT_TRUE(label->effects().empty());
    EXPECT_GE(label->effects().capacity(), 2u);
    const auto* room = label->effects().data();
    rt->gameObject()->SetActive(true);
    EXPECT_EQ(label->effects().size(), 2u);
    // The same address after both effects registered shows that the list did not move to a new
    // allocation.
    EXPECT_EQ(label->effects().data(), room);
}

TEST_F(CanvasDraws, InvisibleImageDrawsNothingButStillTakesThePointer) {
    Canvas* canvas = MakeCanvas("Canvas");
    // Fully transparent, so drawing skips it, while the pointer test must go by the box and not by
    // the alpha.
    Image* image = MakeImage(canvas, "turn", Color::clear());
    auto* button = image->gameObject()->AddComponent<engine::ui::Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    EXPECT_TRUE(Collect().empty());
    Click({0, 0, 0});
    EXPECT_EQ(clicks, 1);
}
