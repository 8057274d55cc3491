#include <algorithm>
#include <set>
#include <vector>

#include "BoardFixture.h"
#include "engine/core/FramePool.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "round/Penguin.h"
#include "round/ShowAddScoreEffect.h"
#include "util/ObjectPool.h"

using engine::Color;
using engine::Vector3;
using engine::ui::Text;

// The floating score of a built playfield, its texts shown under a UI layer that is moved and scaled
// like a canvas, so world and local positions differ. Frames last a quarter second: a text shows at once
// with a quarter of its two seconds gone, then lasts seven frames more and goes at the eighth.
class ShowAddScoreEffectTest : public BoardFixture {
  protected:
    static constexpr float TextDt = 0.25f;
    static constexpr Vector3 At{1, 2, 0};
    static constexpr Vector3 Target{1, 2.5f, 0};

    void SetUp() override {
        BoardFixture::SetUp();
        effect = round.showAddScoreEffect;
        pool = effect->scoreTextPool;
        engine::GameObject* layer = scene->CreateObjectWith<engine::ui::RectTransform>("ScoreLayer");
        layer->transform()->SetPosition({3, -1, 0});
        layer->transform()->SetLocalScale({0.01f, 0.01f, 1});
        effect->scoreParent = layer->transform();
        layout = effect->penguin;
        effect->penguin = nullptr;  // each text rises from the point it is given (the layout is tested below)
        poolSize = pool->unusedInstances.size();
        StepText();  // a frame behind us, so a text shown now counts a frame's time at once
    }
    void StepText(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene->Step(TextDt);
    }
    Text* Shown(size_t i) const { return effect->scoreTexts.at(i); }
    static float Alpha(const Text* label) { return label->color().a; }
    static float OutlineAlpha(const Text* label) {
        return label->GetComponent<engine::ui::Outline>()->effectColor().a;
    }
    static Vector3 Where(const Text* label) { return label->transform()->position(); }
    static void ExpectAt(const Text* label, Vector3 expected) {
        EXPECT_NEAR(Where(label).x, expected.x, 1e-4f);
        EXPECT_NEAR(Where(label).y, expected.y, 1e-4f);
    }
    // A text `t` seconds into its animation: risen t / 4 units and faded to 1 - t / 2, label and outline.
    static void ExpectProgress(const Text* label, float t) {
        ExpectAt(label, At + Vector3{0, t / 4, 0});
        EXPECT_FLOAT_EQ(Alpha(label), 1 - t / 2);
        EXPECT_FLOAT_EQ(OutlineAlpha(label), 1 - t / 2);
    }
    // No text on screen and every text object in the pool once, inactive.
    void ExpectAllHome() const {
        EXPECT_TRUE(effect->scoreTexts.empty());
        const auto& free = pool->unusedInstances;
        EXPECT_EQ(free.size(), poolSize);
        EXPECT_EQ(std::set<engine::GameObject*>(free.begin(), free.end()).size(), free.size());
        for (const engine::GameObject* o : free) EXPECT_FALSE(o->activeSelf());
    }

    ShowAddScoreEffect* effect = nullptr;
    const Penguin* layout = nullptr;
    ferrow::ObjectPool* pool = nullptr;
    size_t poolSize = 0;
};

TEST_F(ShowAddScoreEffectTest, ATextShownWhilePausedWaitsOpaqueAtItsStartThenRisesAndFades) {
    effect->Pause();
    effect->ShowAddScore(At, 500);
    ASSERT_EQ(effect->scoreTexts.size(), 1u);
    Text* label = Shown(0);
    EXPECT_EQ(label->text(), "+ 500");
    EXPECT_TRUE(label->gameObject()->activeSelf());
    EXPECT_EQ(label->transform()->parent(), effect->scoreParent);
    EXPECT_EQ(label->transform()->localScale(), Vector3::one());
    EXPECT_EQ(label->color(), Color::Bytes(255, 226, 96));  // the template's colour, opaque
    EXPECT_EQ(label->GetComponent<engine::ui::Outline>()->effectColor(), Color::Bytes(28, 29, 79));
    for (int i = 0; i < 8; ++i) {
        StepText();
        ExpectProgress(label, 0);
    }
    effect->Resume();
    for (int frame = 1; frame <= 8; ++frame) {
        StepText();
        ExpectProgress(label, frame * TextDt);
    }
    EXPECT_EQ(effect->scoreTexts.size(), 1u);  // the last, fully transparent frame shows once
    StepText();
    ExpectAllHome();
}

TEST_F(ShowAddScoreEffectTest, PauseMidwayFreezesTheTextAndTheRestOfItsTwoSecondsFollowsAfterResume) {
    effect->ShowAddScore(At, 25);
    Text* label = Shown(0);
    StepText(2);
    ExpectProgress(label, 0.75f);
    effect->Pause();
    StepText(10);
    ExpectProgress(label, 0.75f);
    effect->Resume();
    StepText(5);
    ExpectProgress(label, 2);
    ASSERT_EQ(effect->scoreTexts.size(), 1u);
    StepText();
    ExpectAllHome();
}

TEST_F(ShowAddScoreEffectTest, ALongFrameEndsTheTextAtItsTargetFullyTransparentAndItsObjectShowsOpaqueAgain) {
    effect->ShowAddScore(At, 100);
    Text* label = Shown(0);
    scene->Step(5);
    ASSERT_EQ(effect->scoreTexts.size(), 1u);
    ExpectAt(label, Target);
    EXPECT_EQ(Alpha(label), 0);
    EXPECT_EQ(OutlineAlpha(label), 0);
    StepText();
    ExpectAllHome();

    effect->Pause();
    effect->ShowAddScore(At, 200);  // the same object from the pool, left transparent by its last use
    ASSERT_EQ(Shown(0), label);
    EXPECT_EQ(label->text(), "+ 200");
    ExpectProgress(label, 0);
}

TEST_F(ShowAddScoreEffectTest, InitTakesBackRunningAndFrozenTextsOnceAndTheirAnimationsAreOver) {
    effect->ShowAddScore(At, 10);
    StepText(2);
    effect->ShowAddScore(At + Vector3{1, 0, 0}, 20);
    effect->Pause();
    effect->ShowAddScore(At + Vector3{2, 0, 0}, 30);  // frozen at its start
    StepText(3);
    ASSERT_EQ(effect->scoreTexts.size(), 3u);

    effect->Init();
    ExpectAllHome();
    std::vector<Vector3> places;
    std::vector<Color> colours;
    for (const engine::GameObject* o : pool->unusedInstances) {
        places.push_back(o->transform()->position());
        colours.push_back(o->GetComponent<Text>()->color());
    }
    effect->Resume();
    StepText(12);
    ExpectAllHome();
    for (size_t i = 0; i < places.size(); ++i) {
        EXPECT_EQ(pool->unusedInstances[i]->transform()->position(), places[i]);
        EXPECT_EQ(pool->unusedInstances[i]->GetComponent<Text>()->color(), colours[i]);
    }

    // A text taken anew runs its own animation only.
    effect->ShowAddScore(At, 40);
    Text* label = Shown(0);
    StepText(3);
    ExpectProgress(label, 1);
    StepText(5);
    ExpectAllHome();
}

TEST_F(ShowAddScoreEffectTest, TwoScoresInOneFrameGiveTwoTextsThatMoveTogether) {
    effect->ShowAddScore(At, 10);
    effect->ShowAddScore(At, 20);
    ASSERT_EQ(effect->scoreTexts.size(), 2u);
    Text* first = Shown(0);
    Text* second = Shown(1);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->text(), "+ 10");
    EXPECT_EQ(second->text(), "+ 20");
    for (int frame = 0; frame < 4; ++frame) {
        ExpectProgress(first, (frame + 1) * TextDt);
        ExpectProgress(second, (frame + 1) * TextDt);
        StepText();
    }
    StepText(4);
    ExpectAllHome();
}

TEST_F(ShowAddScoreEffectTest, ALaterScoreDrawsOverTheEarlierOnesWithAnOutlineAsOpaqueAsItsLetters) {
    effect->ShowAddScore(At, 10);
    StepText();
    effect->ShowAddScore(At, 20);
    effect->ShowAddScore(At, 30);
    ASSERT_EQ(effect->scoreTexts.size(), 3u);
    const engine::Transform* layer = effect->scoreParent;
    std::vector<const engine::Transform*> order;
    for (int i = 0; i < layer->childCount(); ++i) order.push_back(layer->GetChild(i));
    for (size_t i = 0; i + 1 < effect->scoreTexts.size(); ++i) {
        auto older = std::find(order.begin(), order.end(), Shown(i)->transform());
        auto newer = std::find(order.begin(), order.end(), Shown(i + 1)->transform());
        EXPECT_LT(older, newer) << "text " << i;
    }
    // The outline as drawn fades with the letters, not faster, so the letters of an older score do not
    // show through a newer one's outline.
    StepText(2);
    for (size_t i = 0; i < effect->scoreTexts.size(); ++i) {
        const Text* label = Shown(i);
        const auto* outline = label->GetComponent<engine::ui::Outline>();
        EXPECT_FLOAT_EQ(outline->DrawnColor(label->displayedColor().a).a, Alpha(label)) << "text " << i;
        EXPECT_LT(Alpha(label), 1.0f);
    }
}

// As many scores at once as the pool holds: their routines find frames made when the playfield was built,
// so the busiest moment of a late round takes none from the heap.
TEST_F(ShowAddScoreEffectTest, ScoresRisingAtOnceTakeNoNewRoutineFrames) {
    const std::uint64_t frames = engine::FramePool::heapAllocations();
    for (size_t i = 0; i < poolSize; ++i) effect->ShowAddScore(At, 10);
    StepText();
    EXPECT_EQ(effect->scoreTexts.size(), poolSize);
    EXPECT_EQ(engine::FramePool::heapAllocations(), frames);
    StepText(8);
    ExpectAllHome();
}

// Laid out beside the penguin: each text starts level with its body, on the side it runs away from (the
// other side where the view ends), never over the penguin's own column where bombs come down, and stepped
// up from every text still floating there, so that a burst of scores late in a round never overlaps.
TEST_F(ShowAddScoreEffectTest, TextsStartBesideThePenguinAndNeverOverlap) {
    effect->penguin = layout;
    auto* penguin = const_cast<Penguin*>(layout);
    auto* view = effect->scoreParent->gameObject()->transformAs<engine::ui::RectTransform>();
    view->SetSizeDelta({2000, 3000});  // the layer spans (-7, -16) to (13, 14)
    const float halfPenguin = Penguin::PixelSize.x * penguin->transform()->lossyScale().x * 0.5f;
    struct Case {
        float x;  // where the penguin stands
        int dir;
        int side;  // where its texts go: -1 left of it, 1 right
    };
    for (const Case& c : {Case{3, 1, -1}, Case{3, -1, 1}, Case{-5.5f, 1, 1}, Case{11.5f, -1, -1}}) {
        SCOPED_TRACE(c.x * c.dir);
        effect->Init();
        penguin->transform()->SetPosition({c.x, -10, 0});
        penguin->dir = c.dir;
        for (int i = 0; i < 6; ++i) effect->ShowAddScore({c.x, -8, 0}, i % 2 ? 10 : 500);
        StepText();
        effect->ShowAddScore({c.x, -8, 0}, 25);  // a frame on, among risen ones
        ASSERT_EQ(effect->scoreTexts.size(), 7u);
        float lowest = 1e9f;
        for (size_t i = 0; i < effect->scoreTexts.size(); ++i) {
            const Vector3 at = Where(Shown(i));
            lowest = std::min(lowest, at.y);
            EXPECT_GT((at.x - c.x) * static_cast<float>(c.side), halfPenguin) << "text " << i;
            EXPECT_GE(at.x, -7.0f);
            EXPECT_LE(at.x, 13.0f);
            for (size_t j = 0; j < i; ++j)
                EXPECT_GE(std::abs(Where(Shown(j)).y - at.y), 0.6f) << "texts " << j << " and " << i;
        }
        EXPECT_NEAR(lowest, -10, 0.13f);  // level with the penguin (the first ones risen a frame's worth)
    }
}
