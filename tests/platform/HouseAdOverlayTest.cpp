/*
 * Runs the ad overlay in a scene with a house ad package and short timings, and checks what the
 * player sees and can press. The test asks the package to show something, frames let the overlay
 * follow it, and clicks or Escape go in through the input queue. Results come back through the
 * package's events and the click count of a game button placed under the overlay's close button.
 */
#include "platform/HouseAdOverlay.h"

#include <array>

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"
#include "platform/HouseAdPackage.h"

namespace {
// Corners 0 and 2 are opposite, so their midpoint is the centre wherever the pivot is.
engine::Vector3 Centre(engine::Component* c) {
    std::array<engine::Vector3, 4> corners;
    c->transform()->gameObject()->transformAs<engine::ui::RectTransform>()->GetWorldCorners(corners);
    return (corners[0] + corners[2]) * 0.5f;
}

class HouseAdOverlayTest : public UiFixture {
  protected:
    // The times are, in order, seconds to initialise, to load, to watch a rewarded ad and to wait
    // on an interstitial.
    HouseAdOverlayTest() : house(HouseAdPackage::Timing{0.1f, 0.1f, 2.0f, 1.0f}) {
        // A game button under the overlay, to see that the overlay keeps the pointer from it.
        auto* gameCanvas = MakeCanvas("Game", 0);
        // The button's centre is 115 px in from the top right corner, so the close button's centre
        // falls inside its 300 px square.
        gameButton = MakeElement("Play", gameCanvas->transform(), {1, 1}, {300, 300}, {-40 - 75, -40 - 75})
                         ->gameObject()
                         ->AddComponent<engine::ui::Button>();
        gameButton->gameObject()->AddComponent<engine::ui::Image>();
        gameButton->onClick.Add(this, [this] { ++gameClicks; });

        engine::Scene::BuildScope build(scene);
        overlay = scene.CreateObject("HouseAds")->AddComponent<HouseAdOverlay>();
        // Set inside the build scope, before a frame runs.
        overlay->package = &house;
        house.RewardedAdCompleted.Add(this, [this](AdPackageNetwork, AdPlacement) { ++completed; });
        house.RewardedAdSkipped.Add(this, [this](AdPackageNetwork, AdPlacement) { ++skipped; });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    HouseAdPackage house;
    HouseAdOverlay* overlay = nullptr;
    engine::ui::Button* gameButton = nullptr;
    int gameClicks = 0, completed = 0, skipped = 0;
};
}  // namespace

TEST_F(HouseAdOverlayTest, ShowsTheAdWithACountdownAndTakesThePointer) {
    // 20 frames are 0.33 s, more than the 0.1 + 0.1 s needed.
    Frames(20);  // initialised and loaded
    ASSERT_TRUE(house.IsRewardedAdReady());
    house.ShowRewardedAd();
    Frame();
    EXPECT_TRUE(overlay->isShowingAd());
    EXPECT_EQ(overlay->countdownLabel()->text(), "Reward in 2 seconds");

    // The close button lies over the game's button: a click reaches only the overlay.
    Click(Centre(overlay->closeButton()));
    EXPECT_EQ(gameClicks, 0);
    EXPECT_EQ(skipped, 1);
    EXPECT_FALSE(overlay->isShowingAd());
    Click(Centre(gameButton));
    EXPECT_EQ(gameClicks, 1);
}

TEST_F(HouseAdOverlayTest, AWatchedRewardedAdSaysSoAndCompletesOnClose) {
    Frames(20);
    house.ShowRewardedAd();
    // 125 frames are about 2.08 s, just past the 2 s countdown.
    Frames(2 * 60 + 5);
    EXPECT_EQ(overlay->countdownLabel()->text(), "Reward earned!");
    engine::InputEvent esc;
    esc.type = engine::InputEvent::Type::KeyDown;
    esc.key = engine::Key::Escape;
    engine::Input::Queue(esc);
    Frame();
    // The reward was announced before, but the completion is reported once the ad is closed.
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(overlay->isShowingAd());
}

TEST_F(HouseAdOverlayTest, AnInterstitialsCloseButtonWaitsForItsCountdown) {
    int done = 0;
    house.InterstitialAdCompleted.Add(&done, [&](AdPackageNetwork, AdPlacement) { ++done; });
    Frames(20);
    house.ShowInterstitialAd();
    Frame();
    EXPECT_EQ(overlay->countdownLabel()->text(), "Skip in 1s");
    EXPECT_FALSE(overlay->closeButton()->interactable());
    // A button that is not interactable lets a press through to what lies below it, so something
    // else in the overlay has to stop this one.
    Click(Centre(overlay->closeButton()));
    EXPECT_EQ(done, 0);
    EXPECT_EQ(gameClicks, 0);  // still blocked
    // With the frames already run this makes 63, or 1.05 s, past the 1 s countdown.
    Frames(60);
    EXPECT_TRUE(overlay->closeButton()->interactable());
    Click(Centre(overlay->closeButton()));
    EXPECT_EQ(done, 1);
}

TEST_F(HouseAdOverlayTest, TheBannerIsAStripAtTheTopOrTheBottom) {
    Frames(20);
    house.ShowBanner(AdBannerPosition::Bottom, AdBannerSize::Standard);
    Frame();
    EXPECT_TRUE(overlay->isShowingBanner());
    auto* bottom = scene.Find("Bottom");
    auto* top = scene.Find("Top");
    // Both strips must be found, including the inactive one, before they are used.
    ASSERT_TRUE(bottom && top);
    EXPECT_TRUE(bottom->activeInHierarchy());
    EXPECT_FALSE(top->activeInHierarchy());
    house.HideBanner();
    Frame();
    EXPECT_FALSE(overlay->isShowingBanner());
}
