/*
 * Creates the advertising package, game services and HTTP client, places the components that use
 * them under one scene object, and publishes raw pointers through static setters. This object owns
 * the services but not the components, so both sides hold pointers that must be withdrawn before
 * the members are destroyed. The destructor does that in its body, the published pointers first
 * and the components' own after them.
 */
#include "services/DesktopServices.h"

#include "engine/app/PlatformHttpClient.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "platform/HouseAdOverlay.h"
#include "platform/HouseAdPackage.h"
#include "platform/LeaderboardScreen.h"
#include "platform/LocalGameServices.h"
#include "platform/NoAdPackage.h"
#include "platform/NoticeToast.h"
#include "platform/OnlineGameServices.h"
#include "platform/PendingReportRetry.h"
#include "services/AdManager.h"
#include "services/GameServiceManager.h"
#include "services/ScoresSettings.h"

namespace {
std::unique_ptr<LeaderboardServices> GameServices(const std::string& scores) {
    if (scores.empty()) return std::make_unique<LocalGameServices>();
    return std::make_unique<OnlineGameServices>(scores);
}
}  // namespace

DesktopServices::DesktopServices(engine::Scene& scene, const std::string& ads, const std::string& scores)
    : services(GameServices(scores)), http(engine::MakePlatformHttpClient()) {
    engine::Scene::BuildScope build(scene);
    engine::GameObject* root = scene.CreateObject("DesktopServices");
    // Every value other than "none" selects the house advertisements, an empty one included.
    if (ads == "none") {
        adPackage = std::make_unique<NoAdPackage>();
    } else {
        auto houseAds = std::make_unique<HouseAdPackage>();
        // The typed pointer is taken before the move, because adPackage keeps only the base type.
        // With "none" both `house` and `adOverlay` stay null.
        house = houseAds.get();
        adPackage = std::move(houseAds);
        adOverlay = scene.CreateObject("HouseAds", root->transform())->AddComponent<HouseAdOverlay>();
        adOverlay->package = house;
    }
    leaderboard =
        scene.CreateObject("LeaderboardScreen", root->transform())->AddComponent<LeaderboardScreen>();
    leaderboard->services = services.get();
    notice = scene.CreateObject("Notice", root->transform())->AddComponent<NoticeToast>();
    notice->shareSheet = &sheet;
    notice->services = services.get();
    retry = scene.CreateObject("PendingReports", root->transform())->AddComponent<PendingReportRetry>();
    retry->services = services.get();

    AdManager::UsePackage(adPackage.get());
    GameServiceManager::UsePackage(services.get());
    ShareSheet::Install(&sheet);
    engine::HttpClient::SetDefault(http.get());
}

DesktopServices::~DesktopServices() {
    AdManager::UsePackage(nullptr);
    GameServiceManager::UsePackage(nullptr);
    ShareSheet::Install(nullptr);
    // Cleared only while it is still this object's client, so a default set by other code since
    // then stays installed.
    if (engine::HttpClient::Default() == http.get()) engine::HttpClient::SetDefault(nullptr);
    // The screens outlive this object in the scene: they must not reach what goes now.
    if (adOverlay) adOverlay->package = nullptr;
    if (leaderboard) {
        // `services` can still be used here, as members are destroyed only after the destructor's
        // body ends.
        services->showScreen = nullptr;
        leaderboard->services = nullptr;
    }
    if (notice) {
        notice->shareSheet = nullptr;
        notice->services = nullptr;
    }
    if (retry) retry->services = nullptr;
}

LocalGameServices* DesktopServices::localGameServices() const {
    // Gives null when the services in use are not the local ones, so callers must test the result.
    return dynamic_cast<LocalGameServices*>(services.get());
}

std::string DesktopServices::DefaultScoresServer() {
    return ICEBERRY_SCORES_SERVER;
}
