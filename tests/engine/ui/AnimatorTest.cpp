/*
 * Plays short clips on UI elements and checks the values the Animator writes into them. The
 * fixture's Frame advances the clock by 1/60 s, so a count of frames stands for an exact place in
 * the clip, and the expected values are straight lines between two keys. Rebind, disabling and the
 * time scale are then tried from such a known pose.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"

using engine::Vector3;
using engine::ui::AnimationClip;
using engine::ui::Animator;

using AnimatorClips = UiFixture;

TEST_F(AnimatorClips, PulseLoopsAndRebindRestoresTheDefaults) {
    auto* canvas = MakeCanvas("Canvas");
    auto* rt = MakeElement("button", canvas->transform());
    rt->SetLocalScale({0.9f, 0.9f, 1});  // the scene's own scale is the default, whatever the clip says
    auto* animator = rt->gameObject()->AddComponent<Animator>();
    AnimationClip clip;
    clip.length = 1;
    clip.curves.push_back(
        {AnimationClip::Property::LocalScale, {{0, {1, 1, 1}}, {0.5f, {1.2f, 1.2f, 1}}, {1, {1, 1, 1}}}});
    animator->SetClip(clip);

    for (int i = 0; i < 15; ++i) Frame();  // 0.25 s
    // Halfway between the keys at 0 and 0.5 s: 1 + 0.2 * 0.5 = 1.1.
    EXPECT_NEAR(rt->localScale().x, 1.1f, 1e-3f);
    for (int i = 0; i < 60; ++i) Frame();  // 1.25 s: looped round to the same pose
    EXPECT_NEAR(rt->localScale().x, 1.1f, 1e-3f);
    EXPECT_NEAR(animator->time(), 0.25f, 1e-3f);

    animator->Rebind();
    // Restored at once, with no Frame between, and to the scene's 0.9 rather than the clip's first
    // key of 1.
    EXPECT_NEAR(rt->localScale().x, 0.9f, 1e-6f);
    EXPECT_EQ(animator->time(), 0);
    Frame();
    EXPECT_NEAR(rt->localScale().x, 1 + 0.2f * (1 / 60.0f) / 0.5f, 1e-4f);  // from the start again

    // Disabled: the pose and the place in the clip stay.
    float t = animator->time();
    animator->SetEnabled(false);
    EXPECT_FALSE(animator->isActiveAndEnabled());
    Frame();
    EXPECT_EQ(animator->time(), t);
}

TEST_F(AnimatorClips, AlphaCurveDrivesTheGraphicAndPausedTimeStopsIt) {
    auto* canvas = MakeCanvas("Canvas");
    auto* rt = MakeElement("glow", canvas->transform());
    auto* image = rt->gameObject()->AddComponent<engine::ui::Image>();
    image->SetColor(engine::Color(1, 0, 0, 1));
    auto* animator = rt->gameObject()->AddComponent<Animator>();
    AnimationClip clip;
    clip.length = 2;
    // The alpha travels in the x of the key's vector.
    clip.curves.push_back({AnimationClip::Property::ColorAlpha, {{0, {1, 0, 0}}, {2, {0, 0, 0}}}});
    animator->SetClip(clip);
    for (int i = 0; i < 60; ++i) Frame();
    // 60 frames are 1 s of a 2 s fade, so alpha is 0.5; red stays 1 because the curve drives
    // nothing but alpha.
    EXPECT_NEAR(image->color().a, 0.5f, 1e-3f);
    EXPECT_EQ(image->color().r, 1);

    engine::Time::SetTimeScale(0);
    Frame();
    EXPECT_NEAR(image->color().a, 0.5f, 1e-3f);
    // With unscaled time one frame moves the fade on although the time scale is still 0: 1 - (61 /
    // 60) / 2 is about 0.492.
    animator->useUnscaledTime = true;
    Frame();
    EXPECT_LT(image->color().a, 0.5f);
    // The time scale is global, so it is put back before later tests run their frames.
    engine::Time::SetTimeScale(1);
    animator->Rebind();
    EXPECT_EQ(image->color().a, 1);
}
