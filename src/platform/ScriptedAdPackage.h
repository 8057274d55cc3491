/*
 * Declares an ad package whose answers come from settings the test writes and whose call history
 * sits in public members the test reads. The short overloads fill in defaultNetwork, and the
 * default placement where none is given, then forward to the full ones, so each request is
 * recorded once whichever overload was called. A run sets readiness, lets the game ask and show,
 * then raises the outcome through the Complete and Skip methods.
 */
#pragma once
#include <map>
#include <optional>
#include <vector>

#include "platform/AdPackage.h"

// An advertising package driven by the test: initialised or not, ready or not per network and kind,
// and it completes or skips the advertisement on command. It records what it was asked.
class ScriptedAdPackage : public AdPackage {
  public:
    enum class Kind { Rewarded, Interstitial };
    struct Shown {
        Kind kind;
        AdPackageNetwork network;
        AdPlacement placement;
    };

    // What the test sets.
    bool selfInit = true;          // autoInit()
    bool initialized = false;      // IsInitialized()
    bool initBecomesReady = true;  // Init() makes it initialized at once
    AdPackageNetwork defaultNetwork = AdPackageNetwork::VideoNetwork;
    // Stays as set until the next call for the same pair; showing an ad does not use it up.
    void SetReady(Kind kind, AdPackageNetwork network, bool ready) { readiness[{kind, network}] = ready; }

    // What the package was asked.
    int initCalls = 0;
    int consentGrants = 0;
    // Mutable because the const readiness questions append to it. The placement asked about is not
    // kept.
    mutable std::vector<std::pair<Kind, AdPackageNetwork>> readinessQueries;
    // In call order, both kinds together; the last entry feeds the events raised by the methods
    // below.
    std::vector<Shown> shown;
    std::vector<Shown> loads;
    // Where the banner is now; empty before the first show and after HideBanner. The requested
    // size is not kept.
    std::optional<AdBannerPosition> banner;
    // Counts calls, not changes: two shows in a row give 2.
    int bannerShows = 0;
    int bannerHides = 0;

    // The package reports on the last advertisement shown.
    void CompleteRewarded();
    void SkipRewarded();
    void CompleteInterstitial();

    bool autoInit() const override { return selfInit; }
    bool IsInitialized() const override { return initialized; }
    void Init() override;

    bool IsRewardedAdReady() const override {
        // defaultNetwork is read at the call, so a test may change it between requests.
        return IsRewardedAdReady(defaultNetwork, AdPlacement::Default());
    }
    bool IsRewardedAdReady(const AdPlacement& placement) const override {
        return IsRewardedAdReady(defaultNetwork, placement);
    }
    bool IsRewardedAdReady(AdPackageNetwork network, const AdPlacement& placement) const override;
    void ShowRewardedAd() override { ShowRewardedAd(defaultNetwork, AdPlacement::Default()); }
    void ShowRewardedAd(const AdPlacement& placement) override { ShowRewardedAd(defaultNetwork, placement); }
    void ShowRewardedAd(AdPackageNetwork network, const AdPlacement& placement) override;
    void LoadRewardedAd() override { LoadRewardedAd(defaultNetwork, AdPlacement::Default()); }
    void LoadRewardedAd(AdPackageNetwork network, const AdPlacement& placement) override;

    bool IsInterstitialAdReady() const override {
        return IsInterstitialAdReady(defaultNetwork, AdPlacement::Default());
    }
    bool IsInterstitialAdReady(AdPackageNetwork network, const AdPlacement& placement) const override;
    void ShowInterstitialAd() override { ShowInterstitialAd(defaultNetwork, AdPlacement::Default()); }
    void ShowInterstitialAd(AdPackageNetwork network, const AdPlacement& placement) override;
    void LoadInterstitialAd() override { LoadInterstitialAd(defaultNetwork, AdPlacement::Default()); }
    void LoadInterstitialAd(AdPackageNetwork network, const AdPlacement& placement) override;

    AdPlacement PlacementByName(std::string_view locationName) const override {
        return AdPlacement{std::string(locationName)};
    }
    void ShowBanner(AdBannerPosition position, AdBannerSize size) override;
    void HideBanner() override;
    void GrantDataPrivacyConsent() override { ++consentGrants; }

  private:
    bool Ready(Kind kind, AdPackageNetwork network) const;
    // Keyed by kind and network together, so a network can be ready for rewarded ads and not for
    // interstitials.
    std::map<std::pair<Kind, AdPackageNetwork>, bool> readiness;
};
