#pragma once
#include <memory>
#include <string>

#include "platform/ClipboardShareSheet.h"

class AdPackage;
class HouseAdOverlay;
class HouseAdPackage;
class LeaderboardScreen;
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
// advertisement), the local game services with the leaderboard screen, the share sheet that copies
// to the clipboard with its notice, and the HTTP client. Make it after the scene and let it go first.
class DesktopServices {
  public:
    DesktopServices(engine::Scene& scene, const std::string& ads);
    ~DesktopServices();
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    HouseAdPackage* houseAds() const { return house; }
    LocalGameServices& gameServices() const { return *localServices; }
    ClipboardShareSheet& shareSheet() { return sheet; }

  private:
    std::unique_ptr<AdPackage> adPackage;
    HouseAdPackage* house = nullptr;
    std::unique_ptr<LocalGameServices> localServices;
    ClipboardShareSheet sheet;
    std::unique_ptr<engine::HttpClient> http;
    HouseAdOverlay* adOverlay = nullptr;
    LeaderboardScreen* leaderboard = nullptr;
    NoticeToast* notice = nullptr;
    PendingReportRetry* retry = nullptr;
};
