#include "engine/ui/DrawForesight.h"

#include <gtest/gtest.h>

#include <set>

#include "UiFixture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Foreseeable.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"

using engine::Color;
using engine::DrawCommand;
using engine::DrawList;
using engine::Vector3;
using engine::ui::AnimationClip;
using engine::ui::Animator;
using engine::ui::DrawForesight;
using engine::ui::Image;
using engine::ui::Text;

namespace {
// A label that fills its text in only when first shown, as a localized one does.
class FillsInWhenShown : public engine::Behaviour, public engine::Foreseeable {
  public:
    std::string value = "Retry";
    void Start() override { Fill(); }
    void Foresee() override { Fill(); }

  private:
    void Fill() {
        if (auto* label = GetComponent<Text>()) label->SetText(value);
    }
};
}  // namespace

using DrawForesightTest = UiFixture;

// A popup never shown yet: its pictures and texts are gathered hidden, faded out and unfilled as they are,
// at each scale its button's bounce takes it through, and the scene is left as it was.
TEST_F(DrawForesightTest, AHiddenPopupIsGatheredAsItWillShow) {
    auto* popup = MakeCanvas("Popup", 10);
    auto* panel = MakeElement("Panel", popup->transform(), {0.5f, 0.5f}, {600, 400})
                      ->gameObject()
                      ->AddComponent<Image>();
    panel->SetSprite(engine::SpriteLibrary::Get("ui_panel", {600, 400}));
    panel->SetColor(Color::white().WithAlpha(0));  // fades in when shown
    auto* button = MakeElement("Button", popup->transform(), {0.5f, 0.5f}, {300, 90});
    button->gameObject()->AddComponent<Image>()->SetSprite(
        engine::SpriteLibrary::Get("ui_button", {300, 90}));
    auto* label = MakeElement("Label", button, {0.5f, 0.5f}, {280, 70})->gameObject()->AddComponent<Text>();
    label->gameObject()->AddComponent<engine::ui::Outline>();
    label->gameObject()->AddComponent<FillsInWhenShown>();
    auto* animator = button->gameObject()->AddComponent<Animator>();
    AnimationClip bounce;
    bounce.length = 0.1f;
    bounce.loop = false;
    bounce.curves.push_back({AnimationClip::Property::LocalScale,
                             {{0, {0.9f, 0.9f, 1}}, {0.05f, {1.1f, 1.1f, 1}}, {0.1f, Vector3::one()}}});
    animator->SetClip(bounce);
    popup->gameObject()->SetActive(false);
    auto* hud = MakeCanvas("Hud");
    MakeElement("Score", hud->transform())->gameObject()->AddComponent<Text>()->SetText("0");

    DrawList list;
    DrawForesight::Collect(scene, list);
    EXPECT_TRUE(list.ahead());
    int panels = 0, scores = 0;
    std::set<float> buttonWidths, labelSizes;
    for (const DrawCommand& c : list.items()) {
        if (c.kind == DrawCommand::Kind::Sprite && c.sprite->name == "ui_panel") ++panels;
        if (c.kind == DrawCommand::Kind::Sprite && c.sprite->name == "ui_button")
            buttonWidths.insert(c.size.x);
        if (c.kind == DrawCommand::Kind::Text && *c.text->text == "0") ++scores;
        if (c.kind == DrawCommand::Kind::Text && *c.text->text == "Retry") {
            labelSizes.insert(c.size.x);
            EXPECT_GT(c.text->outlineWidth, 0) << "the outline of a label not shown yet";
        }
    }
    EXPECT_EQ(panels, 1);
    EXPECT_EQ(scores, 1);
    // At rest and at each frame of the bounce, from 0.9 up to 1.1 and back to rest: six scales in all.
    EXPECT_EQ(buttonWidths.size(), 6u);
    EXPECT_EQ(labelSizes.size(), 6u);
    EXPECT_NEAR(*buttonWidths.begin() / *buttonWidths.rbegin(), 0.9f / 1.1f, 1e-3f);
    // Nothing of the scene changed but the label's text, filled in as it would be when shown.
    EXPECT_EQ(button->localScale(), Vector3::one());
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(label->text(), "Retry");
}

// A canvas kept out of the make-ahead (an advertisement's) is not gathered; the others still are.
TEST_F(DrawForesightTest, ACanvasLeftOutIsNotGathered) {
    auto* ad = MakeCanvas("Ad", 20);
    ad->madeAhead = false;
    MakeElement("Card", ad->transform())->gameObject()->AddComponent<Text>()->SetText("Play Now");
    auto* hud = MakeCanvas("Hud");
    MakeElement("Score", hud->transform())->gameObject()->AddComponent<Text>()->SetText("0");

    DrawList list;
    DrawForesight::Collect(scene, list);
    std::set<std::string> texts;
    for (const DrawCommand& c : list.items())
        if (c.kind == DrawCommand::Kind::Text) texts.insert(*c.text->text);
    EXPECT_EQ(texts, std::set<std::string>{"0"});
}
