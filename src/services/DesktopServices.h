#pragma once
#include <memory>
#include <string>

#include "platform/ClipboardShareSheet.h"

class AdPackage;
class HouseAdOverlay;
class HouseAdPackage;
class LeaderboardScreen;
class LeaderboardServices;
class LocalGameServices;
class NoticeToast;
class PendingReportRetry;
namespace engine {
class HttpClient;
class GameObject;
class Scene;
}  // namespace engine

// The desktop's stand-ins for the phone services, placed and installed for the whole run: the
// advertising package ("house": the game's own advertisements with their overlay; "none": never an
// advertisement), the game services with the leaderboard screen (the local ones, or the online
// leaderboard of the score server at `scores`), the share sheet that copies to the clipboard with its
// notice, and the HTTP client. Make it after the scene and let it go first.
class DesktopServices {
  public:
    // `scores`: the score server's address, or empty for the local leaderboard.
    DesktopServices(engine::Scene& scene, const std::string& ads, const std::string& scores = {});
    ~DesktopServices();
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    HouseAdPackage* houseAds() const { return house; }
    LeaderboardServices& gameServices() const { return *services; }
    // The local leaderboard's services, when they are the ones in use.
    LocalGameServices* localGameServices() const;
    // The online leaderboard's address the build names by default (empty: the local one); --scores
    // overrides it.
    static std::string DefaultScoresServer();
    ClipboardShareSheet& shareSheet() { return sheet; }

  private:
    std::unique_ptr<AdPackage> adPackage;
    HouseAdPackage* house = nullptr;
    std::unique_ptr<LeaderboardServices> services;
    ClipboardShareSheet sheet;
    std::unique_ptr<engine::HttpClient> http;
    HouseAdOverlay* adOverlay = nullptr;
    LeaderboardScreen* leaderboard = nullptr;
    NoticeToast* notice = nullptr;
    PendingReportRetry* retry = nullptr;
};
