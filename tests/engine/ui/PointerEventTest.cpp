#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

using engine::Vector2;
using engine::Vector3;
using engine::ui::Button;
using engine::ui::Canvas;
using engine::ui::Image;

namespace {
// A button: an image with a click counter.
struct CountedButton {
    Button* button = nullptr;
    Image* image = nullptr;
    int clicks = 0;
};
}  // namespace

class PointerEvents : public UiFixture {
  protected:
    // A button of 120 × 120 px (2 × 2 units) centred on the world point.
    CountedButton& MakeButton(Canvas* canvas, Vector2 world, const std::string& name = "button") {
        auto* rt = MakeElement(name, canvas->transform(), {0.5f, 0.5f}, {120, 120}, world * 60);
        auto& b = buttons[count++];
        b.image = rt->gameObject()->AddComponent<Image>();
        b.button = rt->gameObject()->AddComponent<Button>();
        b.button->onClick.Add([&b] { ++b.clicks; });
        return b;
    }
    CountedButton buttons[8];
    int count = 0;
};

TEST_F(PointerEvents, ClickFiresOnReleaseOverTheSameButton) {
    Canvas* canvas = MakeCanvas("Canvas");
    CountedButton& a = MakeButton(canvas, {0, 0});
    CountedButton& b = MakeButton(canvas, {5, 0});

    Press({0.5f, 0.5f, 0});
    EXPECT_EQ(a.clicks, 0);  // not on the press
    Release({-0.5f, 0.2f, 0});
    EXPECT_EQ(a.clicks, 1);

    // Pressed on one, released on the other: nothing.
    Press({0, 0, 0});
    Release({5, 0, 0});
    Press({5, 0, 0});
    Release({0, 0, 0});
    // Pressed on one, released on nothing.
    Press({0, 0, 0});
    Release({2.5f, 0, 0});
    EXPECT_EQ(a.clicks, 1);
    EXPECT_EQ(b.clicks, 0);

    // Moving off and back while held still clicks.
    Press({5, 0, 0});
    Queue(engine::InputEvent::Type::PointerMove, {8, 0, 0});
    Frame();
    Release({5.2f, 0, 0});
    EXPECT_EQ(b.clicks, 1);
}

// A button that clicks on the press fires once as the pointer goes down, never on the release, and from
// code as any button; greyed out it does nothing.
TEST_F(PointerEvents, ClickOnPressFiresAsThePointerGoesDown) {
    Canvas* canvas = MakeCanvas("Canvas");
    CountedButton& b = MakeButton(canvas, {0, 0});
    b.button->clickOnPress = true;
    Press({0, 0, 0});
    EXPECT_EQ(b.clicks, 1);
    Release({0, 0, 0});
    EXPECT_EQ(b.clicks, 1);
    Press({0, 0, 0});
    Release({5, 0, 0});  // off it: the press has clicked already
    EXPECT_EQ(b.clicks, 2);
    b.button->Press();
    EXPECT_EQ(b.clicks, 3);
    b.button->SetInteractable(false);
    Click({0, 0, 0});
    b.button->Press();
    EXPECT_EQ(b.clicks, 3);
}

TEST_F(PointerEvents, TopMostWinsAcrossAndWithinCanvases) {
    Canvas* low = MakeCanvas("Low", 0);
    Canvas* high = MakeCanvas("High", 5);
    CountedButton& under = MakeButton(high, {0, 0}, "under");
    CountedButton& over = MakeButton(high, {0.5f, 0}, "over");  // later sibling: drawn later, on top
    CountedButton& below = MakeButton(low, {0, 0}, "below");

    Click({0.3f, 0, 0});
    EXPECT_EQ(over.clicks, 1);
    EXPECT_EQ(under.clicks, 0);
    Click({-0.8f, 0, 0});  // only `under` and `below` here
    EXPECT_EQ(under.clicks, 1);
    EXPECT_EQ(below.clicks, 0);

    // The low canvas rises above the high one.
    low->SetSortingOrder(10);
    Click({-0.8f, 0, 0});
    EXPECT_EQ(below.clicks, 1);

    // Sibling order decides within a canvas.
    under.button->transform()->SetAsLastSibling();
    high->SetSortingOrder(20);
    Click({0.3f, 0, 0});
    EXPECT_EQ(under.clicks, 2);
    EXPECT_EQ(over.clicks, 1);
}

// A greyed-out skill button over the full-screen turn button keeps its taps: neither it nor the button
// below clicks, and it neither looks pressed nor becomes the pressed handler.
TEST_F(PointerEvents, DisabledButtonKeepsThePressFromTheOneBelow) {
    Canvas* hud = MakeCanvas("HUD", 0);
    Canvas* skills = MakeCanvas("Skills", 1);
    // The full-screen turn button under the skill buttons.
    auto* turnRect = MakeElement("turn", hud->transform());
    turnRect->SetAnchors({0, 0}, {1, 1});
    turnRect->SetSizeDelta({0, 0});
    turnRect->gameObject()->AddComponent<Image>()->SetColor(engine::Color::clear());
    auto* turn = turnRect->gameObject()->AddComponent<Button>();
    int turns = 0;
    turn->onClick.Add([&] { ++turns; });
    CountedButton& skill = MakeButton(skills, {0, -10});
    int presses = 0;
    skill.button->onPress.Add([&] { ++presses; });
    auto& events = scene.System<engine::ui::EventSystem>();

    skill.button->SetInteractable(false);
    Press({0, -10, 0});
    EXPECT_EQ(events.pressed(), nullptr);
    EXPECT_EQ(skill.button->currentSelectionState(), engine::ui::Selectable::SelectionState::Disabled);
    Release({0, -10, 0});
    EXPECT_EQ(turns, 0);
    EXPECT_EQ(skill.clicks + presses, 0);
    Click({0, 0, 0});  // beside it: the turn button's
    EXPECT_EQ(turns, 1);

    skill.button->SetInteractable(true);
    Click({0, -10, 0});
    EXPECT_EQ(turns, 1);
    EXPECT_EQ(skill.clicks, 1);

    // Made not interactable while held: no click, and nothing else gets it.
    Press({0, -10, 0});
    skill.button->SetInteractable(false);
    Release({0, -10, 0});
    EXPECT_EQ(skill.clicks, 1);
    EXPECT_EQ(turns, 1);
    // Pressed while greyed out, released once usable again: no click either (it never took the press).
    Press({0, -10, 0});
    skill.button->SetInteractable(true);
    Release({0, -10, 0});
    EXPECT_EQ(skill.clicks, 1);
    EXPECT_EQ(turns, 1);
}

TEST_F(PointerEvents, PlainImageBlocksAndHiddenCanvasesAreIgnored) {
    Canvas* game = MakeCanvas("Game", 0);
    CountedButton& play = MakeButton(game, {0, 0});
    Canvas* overlay = MakeCanvas("Ad", 100);
    auto* cover = MakeElement("cover", overlay->transform());
    cover->SetAnchors({0, 0}, {1, 1});
    cover->SetSizeDelta({0, 0});
    auto* coverImage = cover->gameObject()->AddComponent<Image>();

    Click({0, 0, 0});
    EXPECT_EQ(play.clicks, 0);  // the overlay swallows it

    coverImage->raycastTarget = false;
    Click({0, 0, 0});
    EXPECT_EQ(play.clicks, 1);

    coverImage->raycastTarget = true;
    overlay->gameObject()->SetActive(false);
    Click({0, 0, 0});
    EXPECT_EQ(play.clicks, 2);

    // A hidden canvas of the button: nothing to press.
    game->gameObject()->SetActive(false);
    Click({0, 0, 0});
    game->gameObject()->SetActive(true);
    EXPECT_EQ(play.clicks, 2);

    // An inactive button object, or a disabled graphic, is not hit either.
    play.button->gameObject()->SetActive(false);
    Click({0, 0, 0});
    play.button->gameObject()->SetActive(true);
    play.image->SetEnabled(false);
    Click({0, 0, 0});
    EXPECT_EQ(play.clicks, 2);
}

TEST_F(PointerEvents, HiddenWhileHeldForgetsThePress) {
    Canvas* canvas = MakeCanvas("Canvas");
    CountedButton& b = MakeButton(canvas, {0, 0});
    Press({0, 0, 0});
    EXPECT_EQ(scene.System<engine::ui::EventSystem>().pressed(), b.button);
    b.button->gameObject()->SetActive(false);
    EXPECT_EQ(scene.System<engine::ui::EventSystem>().pressed(), nullptr);
    b.button->gameObject()->SetActive(true);
    Release({0, 0, 0});
    EXPECT_EQ(b.clicks, 0);
}

TEST_F(PointerEvents, PointerInTheLetterboxMapsThroughTheViewport) {
    engine::Screen::SetSize(1000, 960);  // pillarboxed: the view is 540 px wide in the middle
    Canvas* canvas = MakeCanvas("Canvas");
    CountedButton& corner = MakeButton(canvas, {-8, 15});
    Click({-8, 15, 0});
    EXPECT_EQ(corner.clicks, 1);
    engine::InputEvent e{engine::InputEvent::Type::PointerDown};
    e.x = 30;  // in the left bar: outside the view, hits nothing
    e.y = 60;
    engine::Input::Queue(e);
    Frame();
    e.type = engine::InputEvent::Type::PointerUp;
    engine::Input::Queue(e);
    Frame();
    EXPECT_EQ(corner.clicks, 1);
}

// The event system lets go of a handler that stops being live however its subclass writes OnDisable
// (this one forgets the base): hidden, switched off or destroyed while pressed and hovered, it is never
// called again, and a press after it is gone goes to what is there now.
TEST_F(PointerEvents, AHandlerThatStopsBeingLiveIsLetGoWhateverItsOnDisableDoes) {
    struct Forgetful : engine::ui::PointerHandler {
        int ups = 0, exits = 0;
        void OnPointerUp() override { ++ups; }
        void OnPointerExit() override { ++exits; }
        void OnDisable() override {}  // no call to the base
    };
    enum class Way { Hide, Disable, Destroy };
    for (Way way : {Way::Hide, Way::Disable, Way::Destroy}) {
        SCOPED_TRACE(static_cast<int>(way));
        Canvas* canvas = MakeCanvas("Canvas " + std::to_string(static_cast<int>(way)));
        auto* rt = MakeElement("panel", canvas->transform(), {0.5f, 0.5f}, {120, 120});
        rt->gameObject()->AddComponent<Image>();
        auto* handler = rt->gameObject()->AddComponent<Forgetful>();
        auto& events = scene.System<engine::ui::EventSystem>();
        Press({0, 0, 0});
        ASSERT_EQ(events.pressed(), handler);
        ASSERT_EQ(events.hovered(), handler);
        if (way == Way::Hide) rt->gameObject()->SetActive(false);
        if (way == Way::Disable) handler->SetEnabled(false);
        if (way == Way::Destroy) scene.Destroy(rt->gameObject());
        EXPECT_EQ(events.pressed(), nullptr);
        EXPECT_EQ(events.hovered(), nullptr);
        if (way != Way::Destroy) {
            EXPECT_EQ(handler->ups + handler->exits, 0);
        }
        Release({3, 3, 0});  // after a destroy, ASan sees any call into the freed handler
        if (way != Way::Destroy) {
            EXPECT_EQ(handler->ups + handler->exits, 0);
        }
        canvas->gameObject()->SetActive(false);
    }
}
