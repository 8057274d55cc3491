/*
 * Answers readiness from a table the test fills, appends load and show requests to lists, and
 * raises completion or skip events only when the test asks for them. Each event takes its network
 * and placement from the newest entry of shown, so the show call comes first. The steps are
 * independent: showing does not check readiness, and loading does not change it.
 */
#include "platform/ScriptedAdPackage.h"

void ScriptedAdPackage::Init() {
    ++initCalls;
    // With initBecomesReady false the call is only counted, and the test sets initialized itself
    // when it wants.
    if (initBecomesReady) initialized = true;
}

bool ScriptedAdPackage::Ready(Kind kind, AdPackageNetwork network) const {
    // Logged before the lookup, so questions about pairs that were never set are recorded too.
    readinessQueries.emplace_back(kind, network);
    auto it = readiness.find({kind, network});
    // A pair that was never set counts as not ready.
    return it != readiness.end() && it->second;
}

bool ScriptedAdPackage::IsRewardedAdReady(AdPackageNetwork network, const AdPlacement&) const {
    return Ready(Kind::Rewarded, network);
}

void ScriptedAdPackage::ShowRewardedAd(AdPackageNetwork network, const AdPlacement& placement) {
    shown.push_back({Kind::Rewarded, network, placement});
}

void ScriptedAdPackage::LoadRewardedAd(AdPackageNetwork network, const AdPlacement& placement) {
    loads.push_back({Kind::Rewarded, network, placement});
}

bool ScriptedAdPackage::IsInterstitialAdReady(AdPackageNetwork network, const AdPlacement&) const {
    return Ready(Kind::Interstitial, network);
}

void ScriptedAdPackage::ShowInterstitialAd(AdPackageNetwork network, const AdPlacement& placement) {
    shown.push_back({Kind::Interstitial, network, placement});
}

void ScriptedAdPackage::LoadInterstitialAd(AdPackageNetwork network, const AdPlacement& placement) {
    loads.push_back({Kind::Interstitial, network, placement});
}

void ScriptedAdPackage::ShowBanner(AdBannerPosition position, AdBannerSize) {
    banner = position;
    ++bannerShows;
}

void ScriptedAdPackage::HideBanner() {
    banner.reset();
    ++bannerHides;
}

namespace {
AdPackageNetwork LastNetwork(const std::vector<ScriptedAdPackage::Shown>& shown) {
    // With nothing shown yet the event still goes out, carrying None here and the default
    // placement below.
    return shown.empty() ? AdPackageNetwork::None : shown.back().network;
}
AdPlacement LastPlacement(const std::vector<ScriptedAdPackage::Shown>& shown) {
    return shown.empty() ? AdPlacement::Default() : shown.back().placement;
}
}  // namespace

void ScriptedAdPackage::CompleteRewarded() {
    RewardedAdCompleted.Raise(LastNetwork(shown), LastPlacement(shown));
}
void ScriptedAdPackage::SkipRewarded() {
    RewardedAdSkipped.Raise(LastNetwork(shown), LastPlacement(shown));
}
void ScriptedAdPackage::CompleteInterstitial() {
    InterstitialAdCompleted.Raise(LastNetwork(shown), LastPlacement(shown));
}
