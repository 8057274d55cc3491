/*
 * Turns the game's requests for banners, rewarded and interstitial advertisements into calls on
 * the current AdPackage, and passes that package's reports on as events without arguments. The
 * target is looked up anew on each call, so a newly installed package takes effect at once.
 * Reports reach the game only after Init has got as far as Subscribe; from then on subscribedTo
 * remembers which package holds the handlers. The list given to Init sets the order in which the
 * "Anyone" methods try the networks, and while it is empty they return false.
 */
#include "services/AdManager.h"

#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "platform/NoAdPackage.h"

namespace {

// Used for traces only. A value outside the enum leaves the switch and is written as its number,
// so 7 gives "7".
std::string NetworkName(AdManager::AdNetwork adnet) {
    switch (adnet) {
        case AdManager::AdNetwork::Admob:
            return "Admob";
        case AdManager::AdNetwork::Facebook:
            return "Facebook";
        case AdManager::AdNetwork::VideoNetwork:
            return "VideoNetwork";
    }
    return std::to_string(static_cast<int>(adnet));
}

void TraceShow(std::string_view operation, std::string_view network, bool result) {
    if (engine::Trace::enabled())
        engine::Trace::Line(operation).Field("network", network).Field("result", result);
}

}  // namespace

// The fallback is made together with the instance, so package() has something to return before any
// UsePackage.
AdManager::AdManager() : noAds(std::make_unique<NoAdPackage>()) {}

AdManager& AdManager::Instance() {
    // The constructor is private, which std::make_unique could not call; hence the plain new.
    if (!instance) instance.reset(new AdManager());
    return *instance;
}

// May be called before the instance exists, since currentPackage is static. The order matters:
// Unsubscribe leaves the old package through subscribedTo, so that package must still be alive,
// and Subscribe then reads the new one through package(). If Init is still waiting there is
// nothing to move, and its own Subscribe picks up the new package.
void AdManager::UsePackage(AdPackage* p) {
    currentPackage = p;
    if (instance && instance->subscribedTo) {
        instance->Unsubscribe();
        instance->Subscribe();
    }
}

// Destroying the instance removes its handlers from the package it subscribed to, so that package
// must still exist here.
void AdManager::ResetForTests(AdPackage* p) {
    instance.reset();
    currentPackage = p;
}

AdManager::~AdManager() {
    // Runs before the members go, so the fallback package is still there to leave; an installed one
    // is uninstalled by its owner (UsePackage(nullptr)) before it goes.
    Unsubscribe();
}

AdPackage& AdManager::package() const {
    return currentPackage ? *currentPackage : *noAds;
}

engine::Routine AdManager::Init(std::vector<AdNetwork> targetAdNetworks) {
    if (isInit) co_return;
    // Set before the first wait, so a second call made while the first is still waiting ends at
    // once and its network list is ignored.
    isInit = true;
    adNetworks = std::move(targetAdNetworks);
    // Init is called only on a package that neither starts by itself nor is initialized already.
    if (!package().autoInit() && !package().IsInitialized()) package().Init();
    // package() is asked again each frame, so a package installed during the wait is the one
    // waited for.
    while (!package().IsInitialized()) {
        engine::Log::Warning("Wait advertising initialize");
        co_await engine::NextFrame{};
    }
    // The game shows no consent dialog of its own.
    package().GrantDataPrivacyConsent();
    // Comes last: a report raised by the package before this point does not reach the game's
    // events.
    Subscribe();
}

// Runs once from Init and otherwise only straight after Unsubscribe, so the handlers are not added
// twice.
void AdManager::Subscribe() {
    AdPackage& p = package();
    p.RewardedAdCompleted.Add(this, &AdManager::RewardedAdCompletedCallback);
    p.RewardedAdSkipped.Add(this, &AdManager::RewardedAdSkippedCallback);
    p.InterstitialAdCompleted.Add(this, &AdManager::InterstitialAdCompletedCallback);
    subscribedTo = &p;
}

// Works on subscribedTo and not on package(), which already returns the new package when
// UsePackage calls this. Without a subscription it does nothing, so it can be repeated.
void AdManager::Unsubscribe() {
    if (!subscribedTo) return;
    subscribedTo->RewardedAdCompleted.Remove(this, &AdManager::RewardedAdCompletedCallback);
    subscribedTo->RewardedAdSkipped.Remove(this, &AdManager::RewardedAdSkippedCallback);
    subscribedTo->InterstitialAdCompleted.Remove(this, &AdManager::InterstitialAdCompletedCallback);
    subscribedTo = nullptr;
}

// A request made before the package is initialized is dropped, not kept for later.
void AdManager::ShowBanner(BannerPosition position) {
    if (!package().IsInitialized()) return;
    AdBannerPosition where = AdBannerPosition::Top;
    switch (position) {
        case BannerPosition::Top:
            where = AdBannerPosition::Top;
            break;
        case BannerPosition::Bottom:
            where = AdBannerPosition::Bottom;
            break;
        // A value outside the enum is logged and the banner still appears, at the top, because
        // where keeps its starting value.
        default:
            engine::Log::Warning(
                engine::Format("[AdManager]ShowBanner(). Not implement. {0}", static_cast<int>(position)));
            break;
    }
    package().ShowBanner(where, AdBannerSize::Standard);
}

void AdManager::HideBanner() {
    if (!package().IsInitialized()) return;
    package().HideBanner();
}

bool AdManager::IsRewardedAdReady() {
    return package().IsRewardedAdReady();
}

bool AdManager::IsRewardedAdReady(const std::string& placeName) {
    return package().IsRewardedAdReady(package().PlacementByName(placeName));
}

bool AdManager::IsRewardedAdReady(AdNetwork adnet) {
    return package().IsRewardedAdReady(ConvertRewardAdNetwork(adnet), AdPlacement::Default());
}

bool AdManager::IsRewardedAdReadyAnyone() {
    bool ready = false;
    // The call stands to the left of ||; the other way round, the first ready network would keep
    // the rest from being asked.
    for (AdNetwork adnet : adNetworks) ready = IsRewardedAdReady(adnet) || ready;  // every network is asked
    return ready;
}

// The start event goes out after the package was told to show, and its handlers run before the
// next advertisement is requested and before the caller gets its result. When nothing is ready
// there is no event and no load, only the trace and false.
bool AdManager::ShowRewardedAd() {
    bool shown = IsRewardedAdReady();
    if (shown) {
        package().ShowRewardedAd();
        Raise(StartRewardedAdEvt, "AdManager.StartRewardedAdEvt");
        LoadRewardedAd();
    }
    TraceShow("AdManager.ShowRewardedAd", "Default", shown);
    return shown;
}

bool AdManager::ShowRewardedAd(const std::string& placeName) {
    bool shown = IsRewardedAdReady(placeName);
    if (shown) {
        package().ShowRewardedAd(package().PlacementByName(placeName));
        Raise(StartRewardedAdEvt, "AdManager.StartRewardedAdEvt");
        LoadRewardedAd();
    }
    if (engine::Trace::enabled())
        engine::Trace::Line("AdManager.ShowRewardedAd")
            .Field("network", "Default")
            .Field("placement", placeName)
            .Field("result", shown);
    return shown;
}

// Network and placement are worked out once, so the readiness test and the show concern the same
// pair.
bool AdManager::ShowRewardedAd(AdNetwork adnet) {
    AdPackageNetwork network = ConvertRewardAdNetwork(adnet);
    AdPlacement placement = AdPlacement::Default();
    bool shown = package().IsRewardedAdReady(network, placement);
    if (shown) {
        package().ShowRewardedAd(network, placement);
        Raise(StartRewardedAdEvt, "AdManager.StartRewardedAdEvt");
        LoadRewardedAd();
    }
    TraceShow("AdManager.ShowRewardedAd", NetworkName(adnet), shown);
    return shown;
}

// Stops at the first network that shows. With the list Admob, Facebook and only Facebook ready,
// Admob's attempt traces false, Facebook's traces true and raises the start event, and the closing
// trace names Facebook.
bool AdManager::ShowRewardedAdAnyone() {
    for (AdNetwork adnet : adNetworks) {
        if (ShowRewardedAd(adnet)) {
            TraceShow("AdManager.ShowRewardedAdAnyone", NetworkName(adnet), true);
            return true;
        }
    }
    TraceShow("AdManager.ShowRewardedAdAnyone", "", false);
    return false;
}

bool AdManager::IsInterstitalAdReady(AdNetwork adnet) {
    return package().IsInterstitialAdReady(ConvertInterstitialAdNetwork(adnet), AdPlacement::Default());
}

bool AdManager::IsInterstitialAdReadyAnyone() {
    bool ready = false;
    for (AdNetwork adnet : adNetworks) ready = IsInterstitalAdReady(adnet) || ready;
    return ready;
}

// Unlike the rewarded kind, this raises no start event; listeners hear only of the completion.
bool AdManager::ShowInterstitialAd(AdNetwork adnet) {
    AdPackageNetwork network = ConvertInterstitialAdNetwork(adnet);
    AdPlacement placement = AdPlacement::Default();
    bool shown = package().IsInterstitialAdReady(network, placement);
    if (shown) {
        package().ShowInterstitialAd(network, placement);
        LoadInterstitialAd();
    }
    TraceShow("AdManager.ShowInterstitialAd", NetworkName(adnet), shown);
    return shown;
}

bool AdManager::ShowInterstitialAdAnyone() {
    for (AdNetwork adnet : adNetworks) {
        if (ShowInterstitialAd(adnet)) {
            TraceShow("AdManager.ShowInterstitialAdAnyone", NetworkName(adnet), true);
            return true;
        }
    }
    TraceShow("AdManager.ShowInterstitialAdAnyone", "", false);
    return false;
}

void AdManager::LoadRewardedAd() {
    package().LoadRewardedAd();
}
void AdManager::LoadInterstitialAd() {
    package().LoadInterstitialAd();
}

// Network and placement are dropped here, so listeners cannot tell from the event which
// advertisement ended.
void AdManager::RewardedAdCompletedCallback(AdPackageNetwork, AdPlacement) {
    Raise(CompleteRewardedEvt, "AdManager.CompleteRewardedEvt");
}

void AdManager::RewardedAdSkippedCallback(AdPackageNetwork, AdPlacement) {
    Raise(SkipRewardedEvt, "AdManager.SkipRewardedEvt");
}

void AdManager::InterstitialAdCompletedCallback(AdPackageNetwork, AdPlacement) {
    Raise(CompleteInterstitalEvt, "AdManager.CompleteInterstitalEvt");
}

void AdManager::Raise(const engine::Event<>& evt, std::string_view name) {
    // The trace comes before the handlers, so whatever they trace follows it. The braces are
    // needed: with round brackets the statement would declare a variable called name.
    if (engine::Trace::enabled()) engine::Trace::Line{name};
    evt.Raise();
}

AdPackageNetwork AdManager::ConvertRewardAdNetwork(AdNetwork adnet) {
    // Without a default label, a compiler with switch warnings on points out a network added to
    // the enum but not here.
    switch (adnet) {
        case AdNetwork::Admob:
            return AdPackageNetwork::AdMob;
        case AdNetwork::Facebook:
            return AdPackageNetwork::AudienceNetwork;
        case AdNetwork::VideoNetwork:
            return AdPackageNetwork::VideoNetwork;
    }
    return AdPackageNetwork::None;
}

// The package numbers both kinds of advertisement alike.
AdPackageNetwork AdManager::ConvertInterstitialAdNetwork(AdNetwork adnet) {
    return ConvertRewardAdNetwork(adnet);
}
