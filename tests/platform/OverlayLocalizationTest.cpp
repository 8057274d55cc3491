#include <gtest/gtest.h>

#include "data/LocalizationManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"
#include "platform/HouseAdOverlay.h"
#include "platform/HouseAdPackage.h"
#include "platform/LeaderboardScreen.h"
#include "platform/LocalGameServices.h"
#include "platform/TempDataDir.h"

namespace {
std::string TextOf(engine::Scene& scene, const char* object) {
    auto* found = scene.Find(object);
    auto* text = found ? found->GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->text() : "(none)";
}
}  // namespace

// The service screens are built at start, before the game has chosen its locale; once it has chosen
// Korean, they speak Korean when they open.
TEST_F(UiFixture, ServiceScreensTakeTheirTextsFromTheLocalizationTable) {
    TempDataDir dir;
    LocalGameServices services;
    services.InitAndSignIn();
    HouseAdPackage house(HouseAdPackage::Timing{0, 0, 10, 5});
    {
        engine::Scene::BuildScope build(scene);
        auto* screen = scene.CreateObject("Screen")->AddComponent<LeaderboardScreen>();
        screen->services = &services;
        scene.CreateObject("Ads")->AddComponent<HouseAdOverlay>()->package = &house;
    }
    EXPECT_EQ(TextOf(scene, "Title"), "Leaderboard");
    auto& texts = ferrow::LocalizationManager::Instance(scene);
    texts.SetLocaleCode("ko");
    texts.SetComplete();
    services.ShowLeaderboardUI();
    EXPECT_EQ(TextOf(scene, "Title"), "순위표");
    EXPECT_EQ(TextOf(scene, "Empty"), "아직 기록이 없어요.");
    Frame();
    house.ShowRewardedAd();
    Frame();
    EXPECT_EQ(TextOf(scene, "Countdown"), "10초 후 보상 지급");
    EXPECT_EQ(TextOf(scene, "Promo"), "펭귄과 함께 얼음 위를 달려요!");
    // The screens let go of the services in their OnDestroy: they go while the services still live.
    scene.Destroy(scene.Find("Screen"));
    scene.Destroy(scene.Find("Ads"));
}
