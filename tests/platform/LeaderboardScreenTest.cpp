/*
 * Drives a LeaderboardScreen through simulated pointer and key input and checks what it lists,
 * which tab it is on and when it closes. The fixture wires the screen to a LocalGameServices whose
 * data sits in a temporary folder and whose clock reads the fixture's now. Each test calls
 * ShowLeaderboardUI and steps a frame before it looks at the screen or clicks on it; scores have
 * to be reported before that.
 */
#include "platform/LeaderboardScreen.h"

#include <array>
#include <cstdlib>
#include <ctime>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"
#include "platform/LocalGameServices.h"
#include "platform/TempDataDir.h"
#include "support/PanelTitle.h"

namespace {
// Averages corners 0 and 2, which lie diagonally opposite, so the result is the middle of the
// rectangle wherever its pivot is.
engine::Vector3 Centre(engine::Component* c) {
    std::array<engine::Vector3, 4> corners;
    c->gameObject()->transformAs<engine::ui::RectTransform>()->GetWorldCorners(corners);
    return (corners[0] + corners[2]) * 0.5f;
}

constexpr std::int64_t Wednesday1300 = 1798030800;  // 2026-12-23 13:00 UTC

class LeaderboardScreenTest : public UiFixture {
  protected:
    // The time zone is fixed before anything asks for the start of a day, so the Today tab begins
    // at 00:00 UTC on whatever machine runs the test.
    LeaderboardScreenTest() {
        setenv("TZ", "UTC", 1);
        tzset();
        services.clock = [this] { return now; };
        services.InitAndSignIn();
        engine::Scene::BuildScope build(scene);
        screen = scene.CreateObject("LeaderboardScreen")->AddComponent<LeaderboardScreen>();
        screen->services = &services;
    }
    ~LeaderboardScreenTest() override {
        unsetenv("TZ");
        tzset();
    }
    // ReportScore takes no time, so the clock is moved to `at` for the one call and then put back.
    void Report(std::int64_t score, std::int64_t at) {
        now = at;
        services.ReportScore(score, "score");
        now = Wednesday1300;
    }

    // Declared before services, so the folder object is destroyed after them.
    TempDataDir dir;
    LocalGameServices services;
    std::int64_t now = Wednesday1300;
    LeaderboardScreen* screen = nullptr;
};
}  // namespace

TEST_F(LeaderboardScreenTest, ListsTheTopScoresOfTheChosenTab) {
    Report(1200, Wednesday1300 - 10 * 24 * 3600);
    // With the older 1200 the board holds 13 scores: 1200 twice, then 1100 downwards, which puts
    // 400 in row 9.
    for (int i = 1; i <= 12; ++i) Report(i * 100, Wednesday1300 - i);
    services.ShowLeaderboardUI();
    Frame();
    ASSERT_TRUE(screen->isOpen());
    EXPECT_EQ(screen->scope(), LeaderboardTimeScope::AllTime);
    EXPECT_EQ(screen->scoreLabel(0)->text(), "1,200");
    EXPECT_EQ(screen->scoreLabel(1)->text(), "1,200");
    EXPECT_EQ(screen->scoreLabel(9)->text(), "400");
    EXPECT_EQ(screen->playerLabel(0)->text(), services.displayName());
    EXPECT_FALSE(screen->emptyLabel()->gameObject()->activeSelf());
    // The local board is the player's alone: no row stands out as theirs.
    for (int r = 0; r < LeaderboardScreen::Rows; ++r) EXPECT_FALSE(screen->isYourRow(r)) << "row " << r;

    Click(Centre(screen->tabButton(LeaderboardTimeScope::Today)));
    EXPECT_EQ(screen->scope(), LeaderboardTimeScope::Today);
    // The ten-day-old 1200 drops out here, so the second row falls to 1,100.
    EXPECT_EQ(screen->scoreLabel(0)->text(), "1,200");
    EXPECT_EQ(screen->scoreLabel(1)->text(), "1,100");
}

TEST_F(LeaderboardScreenTest, AnEmptyBoardSaysSoAndTheScreenClosesByButtonOrEscape) {
    services.ShowLeaderboardUI("score", LeaderboardTimeScope::Week);
    Frame();
    EXPECT_TRUE(screen->emptyLabel()->gameObject()->activeSelf());
    EXPECT_EQ(screen->scoreLabel(0)->text(), "");
    Click(Centre(screen->closeButton()));
    EXPECT_FALSE(screen->isOpen());

    services.ShowLeaderboardUI();
    Frame();
    engine::InputEvent esc;
    esc.type = engine::InputEvent::Type::KeyDown;
    esc.key = engine::Key::Escape;
    engine::Input::Queue(esc);
    Frame();
    EXPECT_FALSE(screen->isOpen());
}

TEST_F(LeaderboardScreenTest, TheOpenScreenKeepsClicksFromTheGame) {
    auto* gameCanvas = MakeCanvas("Game", 0);
    auto* button = MakeElement("Start", gameCanvas->transform(), {0.5f, 0.5f}, {400, 400})
                       ->gameObject()
                       ->AddComponent<engine::ui::Button>();
    button->gameObject()->AddComponent<engine::ui::Image>();
    int clicks = 0;
    button->onClick.Add(&clicks, [&] { ++clicks; });
    services.ShowLeaderboardUI();
    Frame();
    Click(Centre(button));
    EXPECT_EQ(clicks, 0);
    // The same click counts once the screen is closed, which shows that the zero above came from
    // the screen and not from a missed button.
    screen->Close();
    Click(Centre(button));
    EXPECT_EQ(clicks, 1);
}

// The title sits under the panel's snow cap, clear of its icicles (a cap as deep as the popups' own).
TEST_F(LeaderboardScreenTest, TheTitleIsClearOfTheIcicles) {
    services.ShowLeaderboardUI();
    Frame();
    ASSERT_TRUE(screen->isOpen());
    EXPECT_GE(testsupport::TitleClearance(screen->gameObject()), 0);
}
