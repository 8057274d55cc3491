// What lasts across rounds and launches: the music, the sound option, the interstitials' count, the
// rewarded advertisement, the leaderboard, and the language of the texts.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "data/LocalizationManager.h"
#include "engine/ui/Text.h"

class GameSessionTest : public GameFixture {
  protected:
    void StartWithoutTutorial() {
        SaveDatas::Instance().isTutorialOn = false;
        Tap(title->startButton);
    }
    // Nobody plays: the round runs until it is lost and the score popup is up.
    void Lose() {
        ASSERT_TRUE(Until([&] { return Open(score); }, 120));
    }
    int Interstitials() const {
        int n = 0;
        for (const auto& s : ads.shown) n += s.kind == ScriptedAdPackage::Kind::Interstitial;
        return n;
    }
};

// The normal music starts with the title and runs on into a round; every game over starts the result
// music from its beginning, a retry the normal music from its beginning.
TEST_F(GameSessionTest, TheMusicRunsOnIntoARoundAndStartsAfreshAtEachGameOver) {
    Launch();
    ASSERT_NE(Music(), nullptr);
    EXPECT_EQ(Music()->clip->name(), "bgm_normal");
    const auto titleMusic = Music()->startedAt;
    StartWithoutTutorial();
    Seconds(1);
    EXPECT_EQ(Music()->startedAt, titleMusic);
    // The round's start asked for the normal music and it ran on.
    EXPECT_EQ(Count("BGMPlayer.Play", ",\"clip\":\"normal\",\"restart\":false"), 1);

    Lose();
    EXPECT_EQ(Music()->clip->name(), "bgm_result");
    const auto firstResult = Music()->startedAt;
    Tap(score->retryButton);
    EXPECT_EQ(Music()->clip->name(), "bgm_normal");
    Lose();
    EXPECT_EQ(Music()->clip->name(), "bgm_result");
    EXPECT_GT(Music()->startedAt, firstResult);
    EXPECT_EQ(Count("BGMPlayer.Play", ",\"clip\":\"result\",\"restart\":true"), 2);
}

// Sound off in the options turns the music and the effects down to 0 in the same frame, without stopping
// the music; on again, it plays on where it is. Closed, the options are saved; after a restart of the
// program the sound is still off, and the options say so.
TEST_F(GameSessionTest, SoundOffMutesBothSourcesAtOnceAndLastsAcrossLaunches) {
    Launch();
    Tap(title->optionButton);
    ASSERT_TRUE(Open(options));
    const auto music = Music()->startedAt;
    Tap(options->soundOnButton);  // shows "on"; a tap switches it off
    EXPECT_FALSE(SaveDatas::Instance().isSoundOn);
    const std::vector<double> bgmOff = Times("BGMPlayer.Volume", ",\"volume\":0");
    const std::vector<double> sfxOff = Times("InGameSFXPlayer.Volume", ",\"volume\":0");
    ASSERT_EQ(bgmOff.size(), 1u);
    ASSERT_EQ(sfxOff.size(), 1u);
    EXPECT_EQ(bgmOff[0], sfxOff[0]);
    EXPECT_EQ(bgm->bgmPlayerSource->volume(), 0);
    EXPECT_EQ(sfx->sfxPlayerSource->volume(), 0);
    ASSERT_NE(Music(), nullptr);
    EXPECT_EQ(Music()->volume, 0);
    EXPECT_TRUE(options->soundOffButton->gameObject()->activeSelf());

    Tap(options->soundOffButton);
    EXPECT_EQ(Music()->startedAt, music);
    EXPECT_GT(Music()->volume, 0);
    Tap(options->soundOnButton);
    Key(engine::Key::Escape);  // back: the options close and are saved
    EXPECT_TRUE(popups->popupStack.empty());
    EXPECT_NE(SaveFileText().find("\"isSoundOn\":false"), std::string::npos) << SaveFileText();

    Restart();
    EXPECT_FALSE(SaveDatas::Instance().isSoundOn);
    ASSERT_NE(Music(), nullptr);
    EXPECT_EQ(Music()->volume, 0);  // playing, silently
    StartWithoutTutorial();
    Lose();
    EXPECT_EQ(sfx->sfxPlayerSource->volume(), 0);
    for (const auto& c : audio.channels()) {
        if (!c.playing) continue;
        EXPECT_EQ(c.volume, 0) << c.clip->name();
    }
    Tap(score->moveToTitleButton);
    Tap(title->optionButton);
    EXPECT_TRUE(options->soundOffButton->gameObject()->activeSelf());
    EXPECT_FALSE(options->soundOnButton->gameObject()->activeSelf());
}

// From the second finished round on, each game over shows an interstitial if one is ready; none ready
// keeps the count for the next; a completed one starts the count again. A new launch starts at 0.
TEST_F(GameSessionTest, InterstitialsFromTheSecondFinishedRound) {
    Launch();
    ads.SetReady(ScriptedAdPackage::Kind::Interstitial, AdPackageNetwork::VideoNetwork, true);
    StartWithoutTutorial();
    Lose();
    EXPECT_EQ(Interstitials(), 0);
    ads.SetReady(ScriptedAdPackage::Kind::Interstitial, AdPackageNetwork::VideoNetwork, false);
    Tap(score->retryButton);
    Lose();
    EXPECT_EQ(Interstitials(), 0);
    EXPECT_EQ(Count("InGame.ShowInterstitalAd", ",\"ready\":false"), 1);
    EXPECT_EQ(SaveDatas::Instance().gameClearCountForAD, 2);
    ads.SetReady(ScriptedAdPackage::Kind::Interstitial, AdPackageNetwork::VideoNetwork, true);
    Tap(score->retryButton);
    Lose();
    Seconds(InGame::ScoreSeenSeconds + 0.05f);  // the score is seen first
    EXPECT_EQ(Interstitials(), 1);
    ads.CompleteInterstitial();
    EXPECT_EQ(SaveDatas::Instance().gameClearCountForAD, 0);
    Tap(score->retryButton);
    Lose();
    EXPECT_EQ(Interstitials(), 1);
    Tap(score->retryButton);
    Lose();
    Seconds(InGame::ScoreSeenSeconds + 0.05f);
    EXPECT_EQ(Interstitials(), 2);

    Restart();
    ads.SetReady(ScriptedAdPackage::Kind::Interstitial, AdPackageNetwork::VideoNetwork, true);
    StartWithoutTutorial();
    Lose();
    EXPECT_EQ(SaveDatas::Instance().gameClearCountForAD, 1);
}

// The title's rewarded advertisement: once one is ready the button takes a tap, the advertisement
// shows, and when it has been watched the balance is 50 more, saved, and the countdown to the next runs.
TEST_F(GameSessionTest, TheRewardedAdvertisementOnTheTitleGivesFiftyCoins) {
    std::int64_t now = UtcClock::UnixEpochTicks + 1700000000LL * UtcClock::TicksPerSecond;
    UtcClock::SetSource([&now] { return now; });
    Launch();
    ads.SetReady(ScriptedAdPackage::Kind::Rewarded, AdPackageNetwork::VideoNetwork, true);
    Seconds(0.5f);
    ASSERT_TRUE(title->watchADButton->interactable());
    Tap(title->watchADButton);
    ASSERT_FALSE(ads.shown.empty());
    EXPECT_EQ(ads.shown.back().kind, ScriptedAdPackage::Kind::Rewarded);
    ads.CompleteRewarded();
    Frame();
    EXPECT_EQ(SaveDatas::Instance().gameItemCount, 100);
    EXPECT_EQ(title->itemCountText->text(), "100");
    EXPECT_NE(SaveFileText().find("\"gameItemCount\":100"), std::string::npos);
    EXPECT_FALSE(title->watchADButton->interactable());
    now += 2 * UtcClock::TicksPerSecond;
    Seconds(1.5f);
    EXPECT_EQ(title->remainingADTimeText->text(), "09:58");
}

// Signed in, the first game over after a fresh install reports the best score (the save data asks for
// it), and a later one only a new best.
TEST_F(GameSessionTest, TheLeaderboardHearsTheBestScore) {
    Launch();
    ASSERT_TRUE(GameServiceManager::Instance().IsInitialize());
    StartWithoutTutorial();
    Lose();
    ASSERT_EQ(services.reports.size(), 1u);
    EXPECT_EQ(services.reports[0].first, SaveDatas::Instance().bestScore);
    EXPECT_EQ(services.reports[0].second, "score");
    EXPECT_FALSE(SaveDatas::Instance().isAbsoluteReportScoreToLeaderboard);
    SaveDatas::Instance().bestScore = 1000000;
    Tap(score->retryButton);
    Lose();
    EXPECT_EQ(services.reports.size(), 1u);
}

// A Korean system gets the Korean texts; any other language, Japanese and Chinese included, the English.
TEST_F(GameSessionTest, KoreanSystemsGetKoreanTexts) {
    struct Case {
        engine::SystemLanguage language;
        const char* locale;
        const char* start;
    };
    const Case cases[] = {{engine::SystemLanguage::Korean, "ko", "게임 시작"},
                          {engine::SystemLanguage::Japanese, "en", "Play"},
                          {engine::SystemLanguage::ChineseSimplified, "en", "Play"},
                          {engine::SystemLanguage::English, "en", "Play"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::SystemLanguageName(c.language));
        Launch(c.language);
        EXPECT_EQ(ferrow::LocalizationManager::Live()->LocaleCode(), c.locale);
        auto* label = title->startButton->gameObject()->GetComponentInChildren<engine::ui::Text>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), c.start);
    }
}
