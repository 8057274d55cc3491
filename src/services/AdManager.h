#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "platform/AdPackage.h"

class NoAdPackage;

// The game's single entry point to advertisements. It keeps the networks the game tries, turns the
// game's network names into the package's and re-raises the package's reports on finished
// advertisements, with its own start notice, as four plain events. Main thread only.
//
// The instance lives until the process ends and holds nothing that goes before it: its fallback
// package is its own, and the owner of an installed package uninstalls it before destroying it.
class AdManager {
  public:
    enum class AdNetwork { Admob = 0, Facebook = 1, VideoNetwork = 2 };
    enum class BannerPosition { Top = 0, Bottom = 1 };
    using noReturnFunction = std::function<void()>;

    engine::Event<> StartRewardedAdEvt;
    engine::Event<> CompleteRewardedEvt;
    engine::Event<> SkipRewardedEvt;
    engine::Event<> CompleteInterstitalEvt;

    static AdManager& Instance();
    // The package the instance talks to (the desktop start-up chooses it; a package that never has an
    // advertisement until then). The package must outlive its use.
    static void UsePackage(AdPackage* package);
    // Tests: forget the instance (a fresh one, with an empty network list, on next use) and use `package`.
    static void ResetForTests(AdPackage* package = nullptr);

    ~AdManager();
    AdManager(const AdManager&) = delete;
    AdManager& operator=(const AdManager&) = delete;

    // Run as a routine: behaviour->StartRoutine(AdManager::Instance().Init({...})). Ends when the package
    // is initialized; only the first call counts.
    engine::Routine Init(std::vector<AdNetwork> targetAdNetworks);

    void ShowBanner(BannerPosition position);
    void HideBanner();

    bool IsRewardedAdReady();
    bool IsRewardedAdReady(const std::string& placeName);
    bool IsRewardedAdReady(AdNetwork adnet);
    bool IsRewardedAdReadyAnyone();
    bool ShowRewardedAd();
    bool ShowRewardedAd(const std::string& placeName);
    bool ShowRewardedAd(AdNetwork adnet);
    bool ShowRewardedAdAnyone();

    bool IsInterstitalAdReady(AdNetwork adnet);
    bool IsInterstitialAdReadyAnyone();
    bool ShowInterstitialAd(AdNetwork adnet);
    bool ShowInterstitialAdAnyone();

    const std::vector<AdNetwork>& networks() const { return adNetworks; }
    bool initStarted() const { return isInit; }

  private:
    AdManager();

    void LoadRewardedAd();
    void LoadInterstitialAd();
    void RewardedAdCompletedCallback(AdPackageNetwork network, AdPlacement placement);
    void RewardedAdSkippedCallback(AdPackageNetwork network, AdPlacement placement);
    void InterstitialAdCompletedCallback(AdPackageNetwork network, AdPlacement placement);
    static AdPackageNetwork ConvertRewardAdNetwork(AdNetwork adnet);
    static AdPackageNetwork ConvertInterstitialAdNetwork(AdNetwork adnet);

    void Subscribe();
    void Unsubscribe();
    AdPackage& package() const;
    static void Raise(const engine::Event<>& evt, std::string_view name);

    std::vector<AdNetwork> adNetworks;
    bool isInit = false;
    AdPackage* subscribedTo = nullptr;
    // The package used while none is installed: a member, so the instance can never outlive the one
    // it subscribed to (a separate static was destroyed first at exit, and the instance then left a
    // freed package).
    std::unique_ptr<NoAdPackage> noAds;

    static inline std::unique_ptr<AdManager> instance;
    static inline AdPackage* currentPackage = nullptr;
};
