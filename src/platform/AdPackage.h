#pragma once
#include <string>
#include <string_view>

#include "engine/core/Event.h"

// The ad networks as the advertising package numbers them (one numbering for rewarded and
// interstitial advertisements).
enum class AdPackageNetwork { None, AdMob, AudienceNetwork, VideoNetwork };

// Where in the game an advertisement is shown; the package's placements are named by location.
struct AdPlacement {
    std::string name;
    bool operator==(const AdPlacement&) const = default;
    static AdPlacement Default() { return {"Default"}; }
};

enum class AdBannerPosition { Top, Bottom };
enum class AdBannerSize { Standard };

// The advertising package: on a phone the vendor's SDK, on the desktop the game's own house
// advertisements, in tests a scripted stand-in. The game's AdManager relies on exactly this.
class AdPackage {
  public:
    virtual ~AdPackage() = default;

    // Whether the package initializes itself at start (configuration); if not, the game asks it to.
    virtual bool autoInit() const = 0;
    virtual bool IsInitialized() const = 0;
    virtual void Init() = 0;

    virtual bool IsRewardedAdReady() const = 0;
    virtual bool IsRewardedAdReady(const AdPlacement& placement) const = 0;  // the default network
    virtual bool IsRewardedAdReady(AdPackageNetwork network, const AdPlacement& placement) const = 0;
    virtual void ShowRewardedAd() = 0;
    virtual void ShowRewardedAd(const AdPlacement& placement) = 0;
    virtual void ShowRewardedAd(AdPackageNetwork network, const AdPlacement& placement) = 0;
    virtual void LoadRewardedAd() = 0;
    virtual void LoadRewardedAd(AdPackageNetwork network, const AdPlacement& placement) = 0;

    virtual bool IsInterstitialAdReady() const = 0;
    virtual bool IsInterstitialAdReady(AdPackageNetwork network, const AdPlacement& placement) const = 0;
    virtual void ShowInterstitialAd() = 0;
    virtual void ShowInterstitialAd(AdPackageNetwork network, const AdPlacement& placement) = 0;
    virtual void LoadInterstitialAd() = 0;
    virtual void LoadInterstitialAd(AdPackageNetwork network, const AdPlacement& placement) = 0;

    virtual AdPlacement PlacementByName(std::string_view locationName) const = 0;

    virtual void ShowBanner(AdBannerPosition position, AdBannerSize size) = 0;
    virtual void HideBanner() = 0;

    // The data-privacy consent for every network at once.
    virtual void GrantDataPrivacyConsent() = 0;

    // Finished advertisements, delivered on the main thread with the network and placement shown.
    engine::Event<AdPackageNetwork, AdPlacement> RewardedAdCompleted;
    engine::Event<AdPackageNetwork, AdPlacement> RewardedAdSkipped;
    engine::Event<AdPackageNetwork, AdPlacement> InterstitialAdCompleted;
};
