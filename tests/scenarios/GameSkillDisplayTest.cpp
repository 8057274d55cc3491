// What the player sees of a running skill: the ring over its button, emptying with the skill's time and
// holding still while the round is paused, and the wings the falling items wear while Feather slows them.
#include <gtest/gtest.h>

#include <vector>

#include "GameFixture.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Text.h"
#include "round/DropItem.h"
#include "round/FeatherWings.h"
#include "round/ItemDrops.h"
#include "screens/SkillRunLook.h"
#include "screens/SkillTimeRing.h"

class GameSkillDisplayTest : public GameFixture {
  protected:
    // A round under way, the penguin kept off falling ice and under a shield, with coins to spend.
    void StartRound() {
        Launch();
        SaveDatas::Instance().isTutorialOn = false;
        SaveDatas::Instance().gameItemCount = 500;
        bot = shields = true;
        Tap(title->startButton);
        ASSERT_TRUE(inGame->isRunning());
        // The bot's first shield key is pressed and released before the test's own taps (queued behind its
        // release, a tap would land a frame late).
        Seconds(0.5f);
        std::vector<SkillTimeRing*> rings;
        hud->inGameSkillCanvas->gameObject()->GetComponentsInChildren<SkillTimeRing>(rings);
        ASSERT_EQ(rings.size(), 3u);
        for (SkillTimeRing* ring : rings) ringOf[static_cast<size_t>(ring->skillType)] = ring;
        hud->inGameSkillCanvas->gameObject()->GetComponentsInChildren<SkillRunLook>(looks);
    }
    SkillTimeRing* Ring(SkillType skill) const { return ringOf[static_cast<size_t>(skill)]; }
    // The lit segments the ring draws this frame, and the alpha of the last one.
    int Lit(SkillType skill, float* lastAlpha = nullptr) const {
        engine::DrawList list;
        Ring(skill)->AddDraws(list, 1);
        int lit = 0;
        for (const engine::DrawCommand& c : list.items()) {
            if (c.sprite != Ring(skill)->segmentSprite) continue;
            ++lit;
            if (lastAlpha) *lastAlpha = c.color.a;
        }
        return lit;
    }
    // How many of the live items wear their wings, and how many there are.
    std::pair<int, int> Winged() const {
        int winged = 0;
        for (DropItem* item : board->itemDrops->dropItems)
            if (item->gameObject()->GetComponent<FeatherWings>()->wings->activeSelf()) ++winged;
        return {winged, static_cast<int>(board->itemDrops->dropItems.size())};
    }

    std::array<SkillTimeRing*, 3> ringOf{};
    std::vector<SkillRunLook*> looks;
};

TEST_F(GameSkillDisplayTest, ARingEmptiesWithItsSkillsTimeHoldsStillWhilePausedAndGoesAtTheEnd) {
    StartRound();
    EXPECT_EQ(Lit(SkillType::Speed), 0);  // not bought: nothing drawn, not even the groove
    engine::DrawList none;
    Ring(SkillType::Speed)->AddDraws(none, 1);
    EXPECT_EQ(none.size(), 0u);

    Tap(hud->skillSpeedButton);
    EXPECT_GT(Ring(SkillType::Speed)->fillAmount(), 0.99f);
    EXPECT_EQ(Lit(SkillType::Speed), SkillTimeRing::SegmentCount);
    EXPECT_EQ(Lit(SkillType::Feather), 0);  // each ring shows its own skill only

    // 4.75 s into the 10 (the skill's clock starts with the frame after the click): half a segment
    // short of eleven, so the eleventh is half faded.
    Seconds(4.75f + Dt);
    float alpha = 0;
    EXPECT_NEAR(Ring(SkillType::Speed)->fillAmount(), 0.525f, 0.002f);
    EXPECT_EQ(Lit(SkillType::Speed, &alpha), 11);
    EXPECT_NEAR(alpha, 0.5f, 0.05f);

    Key(engine::Key::T);
    ASSERT_TRUE(inGame->isPause);
    const float held = Ring(SkillType::Speed)->fillAmount();
    Seconds(3);
    EXPECT_FLOAT_EQ(Ring(SkillType::Speed)->fillAmount(), held);
    Key(engine::Key::T);

    ASSERT_TRUE(Until([&] { return inGame->skillCooltime[0] <= 0; }, 6));
    EXPECT_EQ(Ring(SkillType::Speed)->fillAmount(), 0);
    EXPECT_EQ(Lit(SkillType::Speed), 0);
}

// A running skill is not to be bought again, but it is at work, not out of reach: its button keeps its own
// colours with the seconds left beside the ring, held while paused; once over, a skill the coins do not
// cover greys out.
TEST_F(GameSkillDisplayTest, ARunningSkillsButtonLooksAtWorkWithItsSecondsLeft) {
    StartRound();
    SaveDatas::Instance().gameItemCount = 10;  // this purchase only
    hud->SetRainbowCoin(10);
    auto look = [&] {
        SkillRunLook* l = nullptr;
        for (SkillRunLook* each : looks)
            if (each->skillType == SkillType::Feather) l = each;
        return l;
    }();
    ASSERT_NE(look, nullptr);
    auto tint = [&] { return hud->skillFeatherButton->targetGraphic()->stateTint(); };
    const engine::Color normal = hud->skillFeatherButton->colors().normalColor;
    EXPECT_FALSE(look->secondsText->gameObject()->activeSelf());

    Tap(hud->skillFeatherButton);
    ASSERT_FALSE(hud->skillFeatherButton->interactable());
    EXPECT_TRUE(look->isRunning());
    EXPECT_EQ(tint(), normal);
    EXPECT_TRUE(look->secondsText->gameObject()->activeSelf());
    EXPECT_EQ(look->secondsText->text(), "10");
    Seconds(4.1f);
    EXPECT_EQ(look->secondsText->text(), "6");  // 5.9 s left
    Key(engine::Key::T);
    Seconds(3);
    EXPECT_EQ(look->secondsText->text(), "6");
    Key(engine::Key::T);

    ASSERT_TRUE(Until([&] { return !look->isRunning(); }, 8));
    Frame();
    EXPECT_FALSE(look->secondsText->gameObject()->activeSelf());
    EXPECT_FALSE(hud->skillFeatherButton->interactable());  // 0 coins for a price of 20
    EXPECT_EQ(tint(), hud->skillFeatherButton->colors().disabledColor);
}

TEST_F(GameSkillDisplayTest, FallingItemsWearWingsWhileFeatherSlowsThemAndOnlyThen) {
    StartRound();
    Seconds(2);
    ASSERT_GT(Winged().second, 0);
    EXPECT_EQ(Winged().first, 0);

    Tap(hud->skillFeatherButton);
    EXPECT_GT(Ring(SkillType::Feather)->fillAmount(), 0.99f);
    Seconds(3);  // items that came into play since wear them too
    auto [winged, live] = Winged();
    EXPECT_GT(live, 0);
    EXPECT_EQ(winged, live);

    ASSERT_TRUE(Until([&] { return board->itemDrops->currentSpeedRate >= 1; }, 8));
    Frame();
    std::tie(winged, live) = Winged();
    EXPECT_GT(live, 0);
    EXPECT_EQ(winged, 0);
}
