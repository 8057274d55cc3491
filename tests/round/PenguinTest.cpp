/*
 * Drives the penguin frame by frame and reads back its facing, shown sprite, skill effects and
 * size. SetUp builds the playfield and calls Init, so a test starts with a live penguin facing
 * right, and those about poses call StartAni themselves. Time passes only through StepAni, which
 * makes the expected pose of a frame a matter of counting.
 */
#include <algorithm>
#include <vector>

#include "BoardFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "round/Penguin.h"

using engine::Vector3;

// The penguin of a built playfield, on its own: nothing else of the round runs. Frames of 0.015 s keep
// clear of the pose length (0.05 s): a pose shows for 4 frames and 0.005 s is left after the third.
class PenguinTest : public BoardFixture {
  protected:
    static constexpr float AniDt = 0.015f;

    void SetUp() override {
        // The base class has to build the round first, as the penguin is taken from it.
        BoardFixture::SetUp();
        penguin = round.penguin;
        penguin->Init();
    }
    void StepAni(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene->Step(AniDt);
    }
    // Which of the penguin's sprites is shown, -1 for none of them.
    int Pose() const {
        const auto& sprites = penguin->penguinAniSprites;
        auto it = std::find(sprites.begin(), sprites.end(), penguin->sprRenderer->sprite());
        return it == sprites.end() ? -1 : static_cast<int>(it - sprites.begin());
    }
    bool SpeedShown() const { return penguin->skillEffectSpeed->gameObject()->activeSelf(); }
    bool ShieldShown() const { return penguin->skillEffectShield->gameObject()->activeSelf(); }

    Penguin* penguin = nullptr;
};

TEST_F(PenguinTest, SetDirMirrorsOnlyWhenTheFacingChanges) {
    // Three different values show that mirroring touches x alone and keeps y and z.
    penguin->transform()->SetLocalScale({1, 2, 3});
    struct Case {
        int newDir;
        float scaleX;
    };
    // The repeated directions matter: flipping the sign at each call would turn the second -1 back
    // to a scale of 1.
    const Case cases[] = {{1, 1}, {-1, -1}, {-1, -1}, {1, 1}, {1, 1}, {-1, -1}};
    for (const Case& c : cases) {
        penguin->SetDir(c.newDir);
        EXPECT_EQ(penguin->dir, c.newDir);
        EXPECT_EQ(penguin->transform()->localScale(), (Vector3{c.scaleX, 2, 3}))
            << "after SetDir(" << c.newDir << ")";
    }
}

TEST_F(PenguinTest, InitUndoesTumbleMirrorDeathAndEffects) {
    penguin->SetDir(-1);
    penguin->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, 90));
    penguin->SetActiveSkillEffect(SkillType::Speed, true);
    penguin->Die();
    // Switched on after Die, which hides both effects, so that Init still finds one showing and
    // has to hide it itself.
    penguin->SetActiveSkillEffect(SkillType::Shield, true);

    penguin->Init();
    EXPECT_TRUE(penguin->IsLive());
    EXPECT_EQ(penguin->dir, 1);
    EXPECT_EQ(penguin->transform()->localScale(), Vector3::one());
    EXPECT_EQ(penguin->transform()->localRotation(), engine::Quaternion::identity());
    EXPECT_FALSE(SpeedShown());
    EXPECT_FALSE(ShieldShown());
}

TEST_F(PenguinTest, RunAnimationShowsOneTwoOneZeroForFourFramesEach) {
    penguin->StartAni();
    const int sequence[] = {1, 2, 1, 0};
    std::vector<int> shown, expected;
    for (int frame = 0; frame < 24; ++frame) {
        // The pose is read before the step, so frame 0 is what StartAni shows at once, without
        // waiting for a frame.
        shown.push_back(Pose());
        // One round takes 16 frames, so 24 frames also cover the wrap: frame 15 expects 0 and
        // frame 16 expects 1 again. Four frames make 0.06 s, and the 0.01 s beyond the pose length
        // is not carried over; otherwise the second pose would last only three frames.
        expected.push_back(sequence[(frame / 4) % 4]);
        StepAni();
    }
    EXPECT_EQ(shown, expected);
}

TEST_F(PenguinTest, PauseHoldsThePoseAndTheStepResumesWithTheTimeItHadLeft) {
    penguin->StartAni();
    StepAni(2);  // 0.02 s of the first pose left
    ASSERT_EQ(Pose(), 1);
    penguin->Pause();
    // The pause lasts 21 pose lengths, so a timer that kept running would change the pose during
    // it or right after Resume.
    for (int i = 0; i < 70; ++i) {  // over a second
        StepAni();
        ASSERT_EQ(Pose(), 1) << "paused frame " << i;
    }
    EXPECT_EQ(penguin->aniFrameIdx, 1);
    penguin->Resume();
    StepAni();
    EXPECT_EQ(Pose(), 1);  // 0.005 s left
    StepAni();
    EXPECT_EQ(Pose(), 2);
    StepAni(3);
    EXPECT_EQ(Pose(), 2);  // the next pose has its full length again
    StepAni();
    EXPECT_EQ(Pose(), 1);
}

TEST_F(PenguinTest, DieShowsTheDeadPoseForGoodAndHidesBothEffects) {
    for (bool pausedWhenKilled : {false, true}) {
        SCOPED_TRACE(pausedWhenKilled ? "killed while paused" : "killed while running");
        penguin->Init();
        // The second pass may not depend on Init to end a pause, so each pass is set running
        // explicitly.
        penguin->Resume();
        penguin->StartAni();
        penguin->SetActiveSkillEffect(SkillType::Speed, true);
        penguin->SetActiveSkillEffect(SkillType::Shield, true);
        StepAni(5);
        if (pausedWhenKilled) penguin->Pause();
        penguin->Die();
        EXPECT_FALSE(penguin->IsLive());
        EXPECT_EQ(Pose(), 3);
        EXPECT_FALSE(SpeedShown());
        EXPECT_FALSE(ShieldShown());
        // A run animation that was only held by the pause would go on from here. The 20 frames
        // span six pose lengths, enough for it to replace the dead pose, which is not part of the
        // run sequence.
        penguin->Resume();
        for (int i = 0; i < 20; ++i) {
            StepAni();
            ASSERT_EQ(Pose(), 3) << "frame " << i << " after Die";
        }
    }
}

TEST_F(PenguinTest, SkillEffectsFollowTheirOwnSkillAndFeatherHasNone) {
    struct Case {
        SkillType skill;
        bool speed, shield;
    };
    // Max stands for no skill, and switching it on or off must leave both effects hidden.
    const Case cases[] = {{SkillType::Speed, true, false},
                          {SkillType::Feather, false, false},
                          {SkillType::Shield, false, true},
                          {SkillType::Max, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(SkillTypeName(c.skill));
        penguin->Init();
        penguin->SetActiveSkillEffect(c.skill, true);
        EXPECT_EQ(SpeedShown(), c.speed);
        EXPECT_EQ(ShieldShown(), c.shield);
        penguin->SetActiveSkillEffect(c.skill, false);
        EXPECT_FALSE(SpeedShown());
        EXPECT_FALSE(ShieldShown());
    }
    // Switching Feather off leaves an effect that is shown alone.
    penguin->SetActiveSkillEffect(SkillType::Speed, true);
    penguin->SetActiveSkillEffect(SkillType::Feather, false);
    EXPECT_TRUE(SpeedShown());
}

TEST_F(PenguinTest, SizeFollowsTheSpriteScale) {
    struct Case {
        float spriteScale;
        Vector3 size;
    };
    const Case cases[] = {{1, {4.65f, 4.0f, 0.01f}}, {0.5f, {2.325f, 2.0f, 0.005f}}};
    for (const Case& c : cases) {
        // The scale is set on the sprite's transform with z left at 1, yet the expected depth
        // halves as well, from 0.01 to 0.005: the size follows the sprite's uniform scale, not its
        // z.
        penguin->sprRenderer->transform()->SetLocalScale({c.spriteScale, c.spriteScale, 1});
        const Vector3 size = penguin->GetSize();
        EXPECT_FLOAT_EQ(size.x, c.size.x);
        EXPECT_FLOAT_EQ(size.y, c.size.y);
        EXPECT_FLOAT_EQ(size.z, c.size.z);
    }
}
