#pragma once
#include <optional>

#include "platform/AdPackage.h"

// The desktop's advertising package: the game's own house advertisements. It initialises itself
// shortly after start; a rewarded and an interstitial advertisement each become ready a few seconds
// after they are loaded (as if fetched) and are loaded again after each show. The overlay
// (HouseAdOverlay) draws the advertisement being shown and ticks the package every frame; the
// player's close reports it completed or skipped. The house fills every network but "none".
class HouseAdPackage : public AdPackage {
  public:
    enum class Kind { Rewarded, Interstitial };

    struct Timing {
        float initDelay = 1.0f;         // start to initialised
        float loadDelay = 3.0f;         // a load to ready
        float rewardedSeconds = 10.0f;  // watched this long, a rewarded advertisement has earned its reward
        float interstitialSeconds = 5.0f;  // an interstitial can be closed after this long
    };

    struct Showing {
        Kind kind;
        AdPackageNetwork network;
        AdPlacement placement;
        float remaining;  // seconds left of the countdown
    };

    HouseAdPackage() : HouseAdPackage(Timing{}) {}
    explicit HouseAdPackage(Timing timing);

    // Real seconds since the last tick (unscaled: the game's pause does not stop an advertisement).
    void Tick(float seconds);

    // The advertisement on screen, if any.
    const std::optional<Showing>& showing() const { return current; }
    // A rewarded one can always be closed (before the end it is skipped); an interstitial once its
    // countdown has ended.
    bool canClose() const;
    // The player closed the advertisement: reports it and takes it off the screen.
    void Close();

    const std::optional<AdBannerPosition>& banner() const { return bannerPosition; }
    bool hasConsent() const { return consent; }

    bool autoInit() const override { return true; }
    bool IsInitialized() const override { return initialized; }
    void Init() override;

    bool IsRewardedAdReady() const override {
        return IsReady(Kind::Rewarded, AdPackageNetwork::VideoNetwork);
    }
    bool IsRewardedAdReady(const AdPlacement&) const override { return IsRewardedAdReady(); }
    bool IsRewardedAdReady(AdPackageNetwork network, const AdPlacement&) const override {
        return IsReady(Kind::Rewarded, network);
    }
    void ShowRewardedAd() override {
        Show(Kind::Rewarded, AdPackageNetwork::VideoNetwork, AdPlacement::Default());
    }
    void ShowRewardedAd(const AdPlacement& placement) override {
        Show(Kind::Rewarded, AdPackageNetwork::VideoNetwork, placement);
    }
    void ShowRewardedAd(AdPackageNetwork network, const AdPlacement& placement) override {
        Show(Kind::Rewarded, network, placement);
    }
    void LoadRewardedAd() override { Load(Kind::Rewarded); }
    void LoadRewardedAd(AdPackageNetwork, const AdPlacement&) override { Load(Kind::Rewarded); }

    bool IsInterstitialAdReady() const override {
        return IsReady(Kind::Interstitial, AdPackageNetwork::VideoNetwork);
    }
    bool IsInterstitialAdReady(AdPackageNetwork network, const AdPlacement&) const override {
        return IsReady(Kind::Interstitial, network);
    }
    void ShowInterstitialAd() override {
        Show(Kind::Interstitial, AdPackageNetwork::VideoNetwork, AdPlacement::Default());
    }
    void ShowInterstitialAd(AdPackageNetwork network, const AdPlacement& placement) override {
        Show(Kind::Interstitial, network, placement);
    }
    void LoadInterstitialAd() override { Load(Kind::Interstitial); }
    void LoadInterstitialAd(AdPackageNetwork, const AdPlacement&) override { Load(Kind::Interstitial); }

    AdPlacement PlacementByName(std::string_view locationName) const override {
        return AdPlacement{std::string(locationName)};
    }
    void ShowBanner(AdBannerPosition position, AdBannerSize) override { bannerPosition = position; }
    void HideBanner() override { bannerPosition.reset(); }
    void GrantDataPrivacyConsent() override { consent = true; }

  private:
    // One advertisement of each kind: loading (a countdown to ready), ready, or neither.
    struct Slot {
        bool ready = false;
        std::optional<float> loadLeft;
    };

    bool IsReady(Kind kind, AdPackageNetwork network) const;
    void Show(Kind kind, AdPackageNetwork network, const AdPlacement& placement);
    void Load(Kind kind);
    Slot& slot(Kind kind) { return kind == Kind::Rewarded ? rewarded : interstitial; }
    const Slot& slot(Kind kind) const { return kind == Kind::Rewarded ? rewarded : interstitial; }

    Timing timing;
    std::optional<float> initLeft;
    bool initialized = false;
    bool consent = false;
    Slot rewarded;
    Slot interstitial;
    std::optional<Showing> current;
    std::optional<AdBannerPosition> bannerPosition;
};
