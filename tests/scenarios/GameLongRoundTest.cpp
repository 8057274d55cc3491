// A long round, played: the player keeps clear of falling ice and buys shields one after the other with
// a large balance, so the round lasts past the top grade; a 30-second pause in the middle. Then the
// round is lost, and the program starts again on the same save file.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/ui/Text.h"

class GameLongRoundTest : public GameFixture {};

TEST_F(GameLongRoundTest, GradesPricesAndScoresOfALongRoundAndWhatTheSaveFileKeeps) {
    Launch();
    SaveDatas::Instance().isTutorialOn = false;
    SaveDatas::Instance().gameItemCount = 5000;
    bot = shields = true;
    Tap(title->startButton);
    Seconds(40);
    ASSERT_TRUE(inGame->isRunning()) << "lost within 40 seconds";
    Key(engine::Key::Escape);
    ASSERT_TRUE(Open(pause));
    Seconds(30);
    Key(engine::Key::Return);
    ASSERT_TRUE(inGame->isRunning());
    Seconds(150);
    ASSERT_TRUE(inGame->isRunning()) << "lost before the top grade";
    EXPECT_EQ(inGame->currentDifficulty, 10);

    // Grade g comes after 17 (g - 1) seconds of play, each step up to a frame late; the pause (from 40 s
    // for 30 s and the two frames of its keys) holds every later step back.
    const double start = Times("InGame.StartGameEvt").at(0);
    const double paused = Times("InGame.Pause").at(0), resumed = Times("InGame.Resume").at(0);
    EXPECT_NEAR(resumed - paused, 30, 0.1);
    const std::vector<double> grades = Times("Board.SetDifficulty");
    ASSERT_EQ(grades.size(), 10u);  // 1 at the start, then 2 to 10
    for (int g = 2; g <= 10; ++g) {
        const double play = 17.0 * (g - 1);
        const double expected = start + play + (play > paused - start ? resumed - paused : 0);
        EXPECT_NEAR(grades[static_cast<size_t>(g - 1)], expected, (g - 1) / 60.0 + 0.02) << "grade " << g;
    }
    EXPECT_NEAR(grades[1] - start, 17, 0.05);
    EXPECT_NEAR(grades[9] - start, 153 + 30, 0.2);

    // Shield after shield: 10, 20, ... 100, then 100 each.
    const std::vector<int> prices = Values("InGame.UseSkillEvt", "price");
    ASSERT_GT(prices.size(), 20u);
    for (size_t i = 0; i < prices.size(); ++i)
        EXPECT_EQ(prices[i], std::min(10 * static_cast<int>(i + 1), 100)) << "purchase " << i + 1;
    EXPECT_EQ(Values("InGame.UseSkillEvt", "next").back(), 100);
    EXPECT_EQ(Values("InGame.UseSkillEvt", "balance").back(), SaveDatas::Instance().gameItemCount);

    // Every bomb that passed scored 10, every coin its value, and the display shows the sum.
    const int dodges = Count("Board.DodgeBombEvt");
    EXPECT_GT(dodges, 20);
    EXPECT_EQ(Count("InGame.AddScore", ",\"score\":10,"), dodges);
    int sum = 0;
    for (int s : Values("InGame.AddScore", "score")) sum += s;
    EXPECT_EQ(sum, inGame->currentTotalScore);
    EXPECT_EQ(hud->scoreText->text(), engine::Format("{0:#,##0}", inGame->currentTotalScore));
    EXPECT_EQ(hud->bestScoreText->text(), hud->scoreText->text());   // the first round is the best so far
    EXPECT_GT(Count("InGame.HitBombEvt", ",\"damaged\":false"), 0);  // the shields took bombs
    EXPECT_EQ(Count("InGame.HitBombEvt", ",\"damaged\":true"), 0);

    // The player stops: the round is lost; the best score and the balance reach the save file.
    bot = shields = false;
    ASSERT_TRUE(Until([&] { return Open(score); }, 120));
    const int best = inGame->currentTotalScore, coins = SaveDatas::Instance().gameItemCount;
    Seconds(InGameScorePopupUI::NewBestArrival);  // counted up
    EXPECT_EQ(score->bestScoreText->text(), engine::Format("{0:#,##0}", best));
    EXPECT_NE(SaveFileText().find("\"bestScore\":" + std::to_string(best) + ","), std::string::npos);
    EXPECT_NE(SaveFileText().find("\"gameItemCount\":" + std::to_string(coins) + ","), std::string::npos);

    Restart();
    EXPECT_EQ(SaveDatas::Instance().bestScore, best);
    EXPECT_EQ(SaveDatas::Instance().gameItemCount, coins);
    EXPECT_EQ(title->itemCountText->text(), std::to_string(coins));
    EXPECT_EQ(title->bestScoreText->text(), engine::Format("{0:#,##0}", best));
    Tap(title->startButton);
    EXPECT_EQ(hud->bestScoreText->text(), engine::Format("{0:#,##0}", best));  // the one to beat
    EXPECT_EQ(SaveDatas::Instance().gameClearCountForAD, 0);  // the interstitials' count starts afresh
}
