/*
 * Stands in for an advertisement network: it holds no state, reports no advertisement as ready,
 * and loading, showing or hiding one does nothing.
 */
#pragma once
#include "platform/AdPackage.h"

// A package that is initialised at once and never has an advertisement (--ads none).
class NoAdPackage : public AdPackage {
  public:
    bool autoInit() const override { return true; }
    bool IsInitialized() const override { return true; }
    void Init() override {}

    bool IsRewardedAdReady() const override { return false; }
    bool IsRewardedAdReady(const AdPlacement&) const override { return false; }
    bool IsRewardedAdReady(AdPackageNetwork, const AdPlacement&) const override { return false; }
    // Raises no event, neither for a reward nor for closing, so a caller that waits for an outcome
    // has to ask IsRewardedAdReady first.
    void ShowRewardedAd() override {}
    void ShowRewardedAd(const AdPlacement&) override {}
    void ShowRewardedAd(AdPackageNetwork, const AdPlacement&) override {}
    void LoadRewardedAd() override {}
    void LoadRewardedAd(AdPackageNetwork, const AdPlacement&) override {}

    bool IsInterstitialAdReady() const override { return false; }
    bool IsInterstitialAdReady(AdPackageNetwork, const AdPlacement&) const override { return false; }
    void ShowInterstitialAd() override {}
    void ShowInterstitialAd(AdPackageNetwork, const AdPlacement&) override {}
    void LoadInterstitialAd() override {}
    void LoadInterstitialAd(AdPackageNetwork, const AdPlacement&) override {}

    // Wraps the name as given without checking it against a list, so an unknown or empty name
    // yields a placement as well.
    AdPlacement PlacementByName(std::string_view locationName) const override {
        return AdPlacement{std::string(locationName)};
    }
    void ShowBanner(AdBannerPosition, AdBannerSize) override {}
    void HideBanner() override {}
    void GrantDataPrivacyConsent() override {}
};
