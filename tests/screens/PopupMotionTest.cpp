// A popup's way in and out through the popup stack: its panel rises from below the view into place while
// its dimmer darkens, in under a quarter second; closing, it is off the stack at once and takes no more
// taps (they reach what it uncovers), drops away, and only then is its canvas switched off.
#include "screens/PopupMotion.h"

#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "screens/PopupUIManager.h"

namespace {
struct Sheet : PopupUI {
    static constexpr std::string_view ClassName = "Sheet";
    std::string_view className() const override { return ClassName; }
};
}  // namespace

class PopupMotionTest : public ScreensFixture {
  protected:
    static constexpr float Dt = 1 / 60.0f;
    void SetUp() override {
        engine::Scene::BuildScope build(scene);
        manager = scene.CreateObject("PopupUIManager")->AddComponent<PopupUIManager>();
        // Behind the popup, a button over the whole view.
        engine::ui::Canvas* back = MakeCanvas("Behind", 0);
        auto* all = MakeElement("All", back->transform(), {0.5f, 0.5f}, {1080, 1920});
        all->gameObject()->AddComponent<engine::ui::Image>();
        all->gameObject()->AddComponent<engine::ui::Button>()->onClick.Add([this] { ++behind; });

        engine::ui::Canvas* canvas = MakeCanvas("SheetCanvas", 100);
        auto* dim = MakeElement("Background", canvas->transform(), {0.5f, 0.5f}, {1080, 1920});
        dimmer = dim->gameObject()->AddComponent<engine::ui::Image>();
        dimmer->SetColor(engine::Color::black().WithAlpha(0.7f));
        panel = MakeElement("Panel", canvas->transform(), {0.5f, 0.5f}, {600, 600});
        panel->gameObject()->AddComponent<engine::ui::Image>();
        motion = canvas->gameObject()->AddComponent<PopupMotion>();
        motion->canvas = canvas;
        motion->panel = panel;
        motion->dimmer = dimmer;
        sheet = scene.CreateObject("Sheet")->AddComponent<Sheet>();
        sheet->Wire(canvas, dim->gameObject());
        canvas->gameObject()->SetActive(false);
        manager->popupUIs = {sheet};
    }
    bool CanvasOn() const { return sheet->popupCanvas()->gameObject()->activeSelf(); }
    float Alpha() const { return dimmer->color().a; }

    PopupUIManager* manager = nullptr;
    Sheet* sheet = nullptr;
    PopupMotion* motion = nullptr;
    engine::ui::RectTransform* panel = nullptr;
    engine::ui::Image* dimmer = nullptr;
    int behind = 0;
};

TEST_F(PopupMotionTest, ItRisesIntoPlaceAndDropsAwayBeforeItsCanvasGoes) {
    manager->Show<Sheet>();
    EXPECT_LE(panel->anchoredPosition().y, -PopupMotion::Travel + 1);  // below the view
    EXPECT_EQ(Alpha(), 0);
    float last = panel->anchoredPosition().y;
    int frames = 0;
    for (; motion->isMoving() && frames < 60; ++frames) {
        Frame();
        EXPECT_GE(panel->anchoredPosition().y, last);  // always upward, never past its place
        EXPECT_LE(panel->anchoredPosition().y, 0);
        last = panel->anchoredPosition().y;
    }
    EXPECT_LE(frames * Dt, 0.25f + Dt);
    EXPECT_EQ(panel->anchoredPosition().y, 0);
    EXPECT_FLOAT_EQ(Alpha(), 0.7f);
    Click({0, 0, 0});
    EXPECT_EQ(behind, 0);  // the dimmer keeps the taps

    manager->Hide<Sheet>();
    EXPECT_TRUE(manager->popupStack.empty());
    EXPECT_TRUE(CanvasOn());
    Click({0, 0, 0});  // on its way out it takes no tap: the button behind has it
    EXPECT_EQ(behind, 1);
    for (frames = 0; CanvasOn() && frames < 60; ++frames) Frame();
    EXPECT_LE(frames * Dt, 0.25f);
    EXPECT_FALSE(sheet->background()->activeSelf());
    EXPECT_EQ(panel->anchoredPosition().y, 0);  // at rest for the next time
    EXPECT_FLOAT_EQ(Alpha(), 0.7f);
}

// Shown again on its way out, it comes back and takes taps again; hidden while coming, it goes from
// where it has got to.
TEST_F(PopupMotionTest, ShownAgainWhileClosingComesBackAndClosedWhileOpeningGoes) {
    manager->Show<Sheet>();
    Frames(30);
    manager->Hide<Sheet>();
    Frames(2);
    const float away = panel->anchoredPosition().y, dimmed = Alpha();
    manager->Show<Sheet>();
    Frame();
    EXPECT_GE(panel->anchoredPosition().y, away);  // back up from where it had got to, not from below
    EXPECT_GE(Alpha(), dimmed);
    Frames(30);
    EXPECT_TRUE(CanvasOn());
    EXPECT_EQ(panel->anchoredPosition().y, 0);
    Click({0, 0, 0});
    EXPECT_EQ(behind, 0);

    manager->Hide<Sheet>();
    Frames(30);
    manager->Show<Sheet>();
    Frames(3);
    const float coming = Alpha();
    manager->Hide<Sheet>();
    motion->Close();  // closed again: it goes on from where it is
    Frame();
    // The dimmer clears from where it was: a frame of the way out takes at most 0.2 of its alpha.
    EXPECT_LE(Alpha(), coming);
    EXPECT_GT(Alpha(), coming - 0.2f);
    int frames = 0;
    for (; CanvasOn() && frames < 60; ++frames) Frame();
    EXPECT_LE(frames * Dt, PopupMotion::CloseSeconds + Dt);
    EXPECT_FALSE(CanvasOn());
}
