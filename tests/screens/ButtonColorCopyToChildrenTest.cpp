/*
 * Checks that whatever sits on a button darkens with the button's state colour and keeps its own
 * alpha. A test builds the button with Build, brings it into a state through pointer events,
 * SetInteractable or a new ColorBlock, steps frames, and compares the icon, label, outline and
 * picture with their starting colours scaled by one brightness factor. For the pressed,
 * highlighted and disabled states that factor comes from the button's own ColorBlock, so the
 * expectations follow its values.
 */
#include "screens/ButtonColorCopyToChildren.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"

using engine::Color;
using engine::ui::Button;
using engine::ui::ColorBlock;
using engine::ui::Image;
using engine::ui::Text;

namespace {
void ExpectColor(Color actual, Color expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-4f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-4f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-4f) << what;
}
// Alpha is passed through: {0.2, 0.6, 1.0, 0.5} at 0.5 becomes {0.1, 0.3, 0.5, 0.5}.
Color Dim(Color c, float b) {
    return {c.r * b, c.g * b, c.b * b, c.a};
}
// The weights add up to 1, so white gives 1 and leaves the contents as they were, and black gives
// 0.
float Brightness(Color c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

const Color IconColor{0.2f, 0.6f, 1.0f, 0.5f};  // half transparent: its alpha must stay
const Color LabelColor{1.0f, 0.9f, 0.3f, 1.0f};
const Color OutlineColor{0.1f, 0.1f, 0.3f, 0.8f};
}  // namespace

// A button picture with an icon, and a label with an outline; the colour copy on the button.
class ButtonColorCopyTest : public UiFixture {
  protected:
    // The copy is added last, when the contents have their colours and Hidden is already off,
    // because the tests expect it to have recorded exactly that state.
    void Build(bool withButton = true, bool withPicture = true) {
        engine::Scene::BuildScope build(scene);
        auto* canvas = MakeCanvas("Canvas");
        auto* rt = MakeElement("Button", canvas->transform(), {0.5f, 0.5f}, {400, 200});
        if (withPicture) picture = rt->gameObject()->AddComponent<Image>();
        if (withButton) button = rt->gameObject()->AddComponent<Button>();
        icon = MakeElement("Icon", rt, {0.2f, 0.5f}, {80, 80})->gameObject()->AddComponent<Image>();
        icon->SetColor(IconColor);
        icon->raycastTarget = false;
        label = MakeElement("Label", rt, {0.6f, 0.5f}, {200, 80})->gameObject()->AddComponent<Text>();
        label->SetColor(LabelColor);
        label->raycastTarget = false;
        outline = label->gameObject()->AddComponent<engine::ui::Outline>();
        outline->SetEffectColor(OutlineColor);
        auto* hidden = MakeElement("Hidden", rt)->gameObject();
        hiddenImage = hidden->AddComponent<Image>();
        hiddenImage->SetColor(IconColor);
        hidden->SetActive(false);
        copy = rt->gameObject()->AddComponent<ButtonColorCopyToChildren>();
    }
    // Scales the starting colours, not the current ones, so dimming that piled up frame by frame
    // would fail: 0.8 applied five times is about 0.33. Needs a Build with a picture, whose own
    // colour starts as white.
    void ExpectContentsAt(float b, const char* what) {
        ExpectColor(icon->color(), Dim(IconColor, b), what);
        ExpectColor(label->color(), Dim(LabelColor, b), what);
        ExpectColor(outline->effectColor(), Dim(OutlineColor, b), what);
        ExpectColor(picture->color(), Dim(Color::white(), b), what);
    }

    Image* picture = nullptr;
    Button* button = nullptr;
    Image* icon = nullptr;
    Text* label = nullptr;
    engine::ui::Outline* outline = nullptr;
    Image* hiddenImage = nullptr;
    ButtonColorCopyToChildren* copy = nullptr;
};

TEST_F(ButtonColorCopyTest, RemembersTheContentsSwitchedOnAtCreation) {
    Build();
    EXPECT_EQ(copy->button, button);
    EXPECT_EQ(copy->buttonImage, picture);
    // Its own picture first, then the icon and the label; the switched-off child is left alone.
    ASSERT_EQ(copy->currentGraphics.size(), 3u);
    EXPECT_EQ(copy->currentGraphics[0], picture);
    ASSERT_EQ(copy->currentShadows.size(), 1u);
    // Three graphics and one shadow make four entries, so the shadows' colours begin at index
    // currentGraphics.size(), here 3.
    ASSERT_EQ(copy->originColors.size(), 4u);
    ExpectColor(copy->originColors[3], OutlineColor, "the outline's colour comes after the graphics'");
}

TEST_F(ButtonColorCopyTest, PressedAndDisabledDimTheContentsOnceNotMoreEachFrame) {
    Build();
    const ColorBlock colors = button->colors();
    Frame();
    ExpectContentsAt(1, "normal");

    Queue(engine::InputEvent::Type::PointerDown, picture->transform()->position());
    for (int i = 0; i < 5; ++i) Frame();  // held: the same dimming every frame
    ExpectContentsAt(Brightness(colors.pressedColor), "pressed");
    Release(picture->transform()->position());
    ExpectContentsAt(Brightness(colors.highlightedColor), "released, pointer still over it");

    button->SetInteractable(false);
    for (int i = 0; i < 5; ++i) Frame();
    ExpectContentsAt(Brightness(colors.disabledColor), "disabled");
    EXPECT_FLOAT_EQ(hiddenImage->color().a, IconColor.a);
    ExpectColor(hiddenImage->color(), IconColor, "a part switched off at creation is not followed");

    // The pointer has rested on the button since the release, so it must leave before the normal
    // colour can be expected.
    button->SetInteractable(true);
    Queue(engine::InputEvent::Type::PointerMove, {20, 20, 0});  // off the button
    Frame();
    ExpectContentsAt(1, "enabled again");
}

TEST_F(ButtonColorCopyTest, ABlackPictureTurnsTheContentsBlackButKeepsTheirAlpha) {
    Build();
    ColorBlock colors;
    colors.normalColor = Color::black();
    button->SetColors(colors);
    Frame();
    ExpectContentsAt(0, "black");
    EXPECT_FLOAT_EQ(icon->color().a, 0.5f);
}

TEST_F(ButtonColorCopyTest, WithoutAButtonOrATargetGraphicItDoesNothing) {
    Build(/*withButton=*/false);
    // Black would turn the icon black if the tint were copied without a button.
    picture->SetStateTint(Color::black());
    Frame();
    ExpectColor(icon->color(), IconColor, "no button");

    // A second button joins the first in the same scene. picture still points at the first one's
    // image, since this Build skips that assignment, so the checks below read the icon and label
    // directly instead of calling ExpectContentsAt.
    Build(/*withButton=*/true, /*withPicture=*/false);
    EXPECT_EQ(copy->buttonImage, nullptr);
    button->SetInteractable(false);
    Frame();
    ExpectColor(icon->color(), IconColor, "no target graphic");
    ExpectColor(label->color(), LabelColor, "no target graphic");
}
