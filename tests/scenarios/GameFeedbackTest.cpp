// How the game answers the player beyond the round's events, in the real scenes: a button clicks as it is
// pressed, the ice warns as it starts to shake, the grade's rise shows a banner and sounds, the T key's
// pause says so on screen, and the reward and a new best have their sounds, all following the sound option.
#include <gtest/gtest.h>

#include <string>

#include "GameFixture.h"
#include "control/FeedbackSFXPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"

class GameFeedbackTest : public GameFixture {
  protected:
    // How many times the clip of that name has been started, one-shots included.
    int Plays(const std::string& clip) const {
        int n = 0;
        for (const auto& c : audio.channels())
            if (c.clip && c.clip->name() == clip && c.startedAt > since) ++n;
        return n;
    }
    FeedbackSFXPlayer* Player() const { return scene->FindObjectOfType<FeedbackSFXPlayer>(); }
    std::uint64_t since = 0;
};

TEST_F(GameFeedbackTest, ButtonsClickTheIceWarnsAndTheGradesRiseIsSeenAndHeard) {
    Launch();
    SaveDatas::Instance().isTutorialOn = false;
    SaveDatas::Instance().gameItemCount = 500;
    ASSERT_NE(Player(), nullptr);
    Tap(title->startButton);
    EXPECT_EQ(Plays("click"), 1);
    Tap(hud->skillShieldButton);  // a shield, so the round lasts
    EXPECT_EQ(Plays("click"), 2);
    EXPECT_EQ(Plays("skill"), 1);
    TapAt({270, 450});  // the playfield turns the penguin, silently
    EXPECT_EQ(Plays("click"), 2);

    bot = shields = true;
    ASSERT_TRUE(Until([&] { return Count("Tiles.StartDropTile") > 0; }, 30));
    EXPECT_EQ(Plays("tile_warning"), 1);
    ASSERT_TRUE(Until([&] { return inGame->currentDifficulty == 2; }, 20));
    EXPECT_EQ(Plays("grade_up"), 1);
    // The banner shows the label of grade 2 alone; the labels were filled in ahead, the top one its own.
    for (engine::ui::Text* t : hud->gradeTexts)
        EXPECT_EQ(t->gameObject()->activeSelf(), t == hud->gradeTexts[0]);
    EXPECT_EQ(hud->gradeTexts[0]->text(), "Level 2");
    EXPECT_EQ(hud->gradeTexts.back()->text(), "Top level!");
    // The banner slides out from under the top bar, and back.
    const float hidden =
        hud->gradeBanner->gameObject()->transformAs<engine::ui::RectTransform>()->anchoredPosition().y;
    Seconds(0.5f);
    EXPECT_LT(hud->gradeBanner->gameObject()->transformAs<engine::ui::RectTransform>()->anchoredPosition().y,
              hidden - 100);
    Seconds(2);
    EXPECT_FLOAT_EQ(
        hud->gradeBanner->gameObject()->transformAs<engine::ui::RectTransform>()->anchoredPosition().y,
        hidden);

    // T holds the round with "Paused" on screen; the pause button's popup says it instead.
    Key(engine::Key::T);
    ASSERT_TRUE(inGame->isPause);
    EXPECT_TRUE(hud->pausedMark->activeSelf());
    Key(engine::Key::T);
    EXPECT_FALSE(hud->pausedMark->activeSelf());
    Key(engine::Key::T);
    bot = shields = false;
    Tap(hud->pauseButton);  // while held with T
    EXPECT_TRUE(Open(pause));
    EXPECT_FALSE(hud->pausedMark->activeSelf());
    Tap(pause->resumeButton);
    EXPECT_FALSE(hud->pausedMark->activeSelf());

    // Sound off: the feedback's source goes down to 0 with the others.
    SaveDatas::Instance().isSoundOn = false;
    SaveDatas::Instance().ChangeSoundOption();
    EXPECT_EQ(Player()->sfxPlayerSource->volume(), 0);
}

// A new best: its sound comes as the medal arrives, once the score has counted up; a round that is no new
// best has none. The title's reward has its own.
TEST_F(GameFeedbackTest, ANewBestAndTheRewardHaveTheirSounds) {
    Launch();
    SaveDatas::Instance().isTutorialOn = false;
    Tap(title->startButton);
    ASSERT_TRUE(Until([&] { return Open(score); }, 120));
    ASSERT_TRUE(Count("InGame.GameOver", ",\"score\":0,") == 0) << "a round that scored";
    EXPECT_EQ(Plays("new_best"), 0);
    Seconds(InGameScorePopupUI::NewBestArrival + 0.1f);
    EXPECT_EQ(Plays("new_best"), 1);
    Tap(score->retryButton);
    SaveDatas::Instance().bestScore = 1000000;  // out of reach
    ASSERT_TRUE(Until([&] { return Open(score); }, 120));
    Seconds(InGameScorePopupUI::NewBestArrival + 0.1f);
    EXPECT_EQ(Plays("new_best"), 1);

    Tap(score->moveToTitleButton);
    ads.SetReady(ScriptedAdPackage::Kind::Rewarded, AdPackageNetwork::VideoNetwork, true);
    Seconds(0.5f);
    ASSERT_TRUE(title->watchADButton->interactable());
    Tap(title->watchADButton);
    ads.CompleteRewarded();
    Frame();
    EXPECT_EQ(Plays("reward"), 1);
}
