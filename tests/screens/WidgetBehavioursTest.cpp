/*
 * Runs two UI behaviours on real scene objects: one anchors a panel to the screen's safe area, the
 * other rewinds an animator when its object is shown again. The fixtures build a small canvas, and
 * the tests then drive the component through direct calls, through Screen's static state or by
 * switching the object off and on. Screen outlives a test, so what a test sets there has to be put
 * back.
 */
#include <gtest/gtest.h>

#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiFixture.h"
#include "screens/AnimatorResetOnEnable.h"
#include "screens/SafeAreaController.h"

using engine::Screen;
using engine::Vector2;

class SafeAreaControllerTest : public UiFixture {
  protected:
    // Runs even when a test fails half way, so the next panel does not pick up this test's safe
    // area at creation.
    ~SafeAreaControllerTest() override { Screen::SetSafeArea({}); }
    SafeAreaController* MakePanel() {
        engine::Scene::BuildScope build(scene);
        auto* canvas = MakeCanvas("Canvas");
        auto* panel = MakeElement("Panel", canvas->transform());
        panel->SetSizeDelta({0, 0});
        return panel->gameObject()->AddComponent<SafeAreaController>();
    }
};

TEST_F(SafeAreaControllerTest, AnchorsAreTheSafeAreasFractionsOfTheScreen) {
    struct Case {
        Screen::Rect safe;
        Vector2 screen, min, max;
    };
    const Case cases[] = {
        {{0, 0, 1080, 1920}, {1080, 1920}, {0, 0}, {1, 1}},
        {{0, 100, 1080, 2000}, {1080, 2200}, {0, 100 / 2200.0f}, {1, 2100 / 2200.0f}},
        {{40, 0, 1000, 1920}, {1080, 1920}, {40 / 1080.0f, 0}, {1040 / 1080.0f, 1}},
    };
    SafeAreaController* controller = MakePanel();
    // One controller serves all the cases, so each call has to replace the anchors of the one
    // before. Min is the area's corner over the screen size, max is corner plus size: y 100 and
    // height 2000 on 2200 give 100/2200 and 2100/2200.
    for (const Case& c : cases) {
        controller->UpdateSafeArea(c.safe, c.screen);
        EXPECT_NEAR(controller->anchorMin.x, c.min.x, 1e-6f);
        EXPECT_NEAR(controller->anchorMin.y, c.min.y, 1e-6f);
        EXPECT_NEAR(controller->anchorMax.x, c.max.x, 1e-6f);
        EXPECT_NEAR(controller->anchorMax.y, c.max.y, 1e-6f);
        EXPECT_EQ(controller->rtTransform->anchorMin(), controller->anchorMin);
        EXPECT_EQ(controller->rtTransform->anchorMax(), controller->anchorMax);
    }
    EXPECT_NEAR(cases[1].min.y, 0.04545f, 1e-5f);
}

TEST_F(SafeAreaControllerTest, AtCreationItTakesTheWindowsSafeAreaInTheCanvas) {
    Screen::SetSize(1080, 2200);  // letterboxed: 140 pixels of bar above and below the view
    Screen::SetSafeArea({0, 0, 1080, 2000});
    SafeAreaController* controller = MakePanel();
    // The safe bottom, 0, lies inside the lower bar and is clamped to the view's edge. The safe
    // top, 2000, is 2000 - 140 = 1860 within the 1920-pixel view.
    EXPECT_NEAR(controller->anchorMin.y, 0, 1e-6f);
    EXPECT_NEAR(controller->anchorMax.y, 1860 / 1920.0f, 1e-5f);
    // The panel's offsets are left as they were: it fills the safe area.
    EXPECT_EQ(controller->rtTransform->sizeDelta(), Vector2(0, 0));
    Screen::SetSize(540, 960);
}

class AnimatorResetTest : public UiFixture {
  protected:
    // A button with a pulse that has run for a while, on an object that is then switched off.
    void Build(bool withAnimator = true, bool withButton = true) {
        engine::Scene::BuildScope build(scene);
        auto* canvas = MakeCanvas("Canvas");
        object = MakeElement("Button", canvas->transform())->gameObject();
        if (withButton) button = object->AddComponent<engine::ui::Button>();
        if (withAnimator) {
            animator = object->AddComponent<engine::ui::Animator>();
            animator->SetClip(engine::ui::AnimationClip::Pulse(1.0f, 1.2f));
        }
        reset = object->AddComponent<ferrow::AnimatorResetOnEnable>();
    }
    void RunThenHide() {
        for (int i = 0; i < 20; ++i) Frame();
        object->SetActive(false);
    }
    engine::GameObject* object = nullptr;
    engine::ui::Button* button = nullptr;
    engine::ui::Animator* animator = nullptr;
    ferrow::AnimatorResetOnEnable* reset = nullptr;
};

TEST_F(AnimatorResetTest, ShowingAnInteractableButtonAgainRestartsItsAnimation) {
    Build();
    EXPECT_EQ(reset->animator, animator);
    EXPECT_EQ(reset->button, button);
    RunThenHide();
    ASSERT_GT(animator->time(), 0);
    object->SetActive(true);
    // No frame runs between showing the object and this check, so the exact zero comes from the
    // enabling itself.
    EXPECT_EQ(animator->time(), 0);
    EXPECT_EQ(object->transform()->localScale(), engine::Vector3::one());
}

TEST_F(AnimatorResetTest, ANonInteractableButtonOrADisabledAnimatorKeepsItsState) {
    Build();
    RunThenHide();
    float at = animator->time();
    button->SetInteractable(false);
    object->SetActive(true);
    EXPECT_EQ(animator->time(), at);

    // With the button interactable again, the disabled animator is the one thing left that can
    // hold back the reset.
    button->SetInteractable(true);
    object->SetActive(false);
    animator->SetEnabled(false);
    object->SetActive(true);
    EXPECT_EQ(animator->time(), at);
}

TEST_F(AnimatorResetTest, WithoutAnAnimatorOrAButtonItDoesNothing) {
    Build(/*withAnimator=*/false);
    RunThenHide();
    object->SetActive(true);  // looks for an animator again and finds none
    EXPECT_EQ(reset->animator, nullptr);

    // Builds a second object, this time with an animator but no button: the animator alone is not
    // enough for a reset.
    Build(/*withAnimator=*/true, /*withButton=*/false);
    RunThenHide();
    float at = animator->time();
    object->SetActive(true);
    EXPECT_EQ(animator->time(), at);
}
