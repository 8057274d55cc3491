/*
 * Drives the advertising and the game services from single keys. Start launches both
 * initialisations, and Update then polls the keys and calls the service singletons. The rewarded
 * advertisement takes the longest way, since its outcome comes through two events that are
 * listened to only around a show. What there is to tell goes through Say, to the log and the
 * status text.
 */
#include "scenes/ServicesSandbox.h"

#include "engine/core/Format.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "platform/ShareSheet.h"
#include "round/ConstVariables.h"
#include "services/AdManager.h"
#include "services/GameServiceManager.h"

using engine::Input;
using engine::Key;

void ServicesSandbox::Start() {
    StartRoutine(AdManager::Instance().Init({AdManager::AdNetwork::VideoNetwork}));
    GameServiceManager::Instance().Init();
}

// The result tells whether a show began, not whether the reward was earned; that comes through the
// two events.
bool ServicesSandbox::ShowRewardedWithEvents() {
    AdManager& ads = AdManager::Instance();
    // As the title screen does: listen for the outcome, and stop listening once it came.
    auto done = [this] {
        // Both listeners are registered under this object, so whichever outcome comes takes the
        // other one off as well.
        AdManager::Instance().CompleteRewardedEvt.Remove(this);
        AdManager::Instance().SkipRewardedEvt.Remove(this);
    };
    ads.CompleteRewardedEvt.Add(this, [this, done] {
        Say("Rewarded advertisement completed: the reward is granted");
        done();
    });
    ads.SkipRewardedEvt.Add(this, [this, done] {
        Say("Rewarded advertisement skipped: no reward");
        done();
    });
    if (ads.ShowRewardedAdAnyone()) return true;
    // A show that did not begin leaves its listeners in place. Without this the next press of R
    // would add a second pair, and one outcome would be told twice.
    done();
    Say("No rewarded advertisement ready yet");
    return false;
}

void ServicesSandbox::Say(const std::string& line) {
    engine::Log::Info("[ServicesSandbox]" + line);
    // The status text is optional; without it the line is only logged.
    if (statusText) statusText->SetText(line);
}

void ServicesSandbox::Update() {
    AdManager& ads = AdManager::Instance();
    GameServiceManager& services = GameServiceManager::Instance();
    if (Input::GetKeyDown(Key::R)) ShowRewardedWithEvents();
    // The key is tested first, so the advertisement is asked for only on the press itself.
    if (Input::GetKeyDown(Key::I) && !ads.ShowInterstitialAdAnyone())
        Say("No interstitial advertisement ready yet");
    if (Input::GetKeyDown(Key::B)) ads.ShowBanner(AdManager::BannerPosition::Bottom);
    if (Input::GetKeyDown(Key::T)) ads.ShowBanner(AdManager::BannerPosition::Top);
    if (Input::GetKeyDown(Key::H)) ads.HideBanner();
    if (Input::GetKeyDown(Key::L)) {
        // Until the services are initialised L only starts Init, and the leaderboard needs another
        // press afterwards.
        if (services.IsInitialize())
            services.ShowLeaderboard();
        else
            services.Init();
    }
    if (Input::GetKeyDown(Key::P)) {
        // Gives multiples of 25, as game-like scores: a draw of 37 reports 925. The LL suffix
        // makes the product a long long, as the report takes it.
        long long score = engine::Random::Range(1, 400) * 25LL;
        if (services.ReportScoreToLeaderboard(score, std::string(ConstVariables::LeaderboardName)))
            // Handed over, not yet stored: the services keep a refused report and store it later.
            Say(engine::Format("Sent {0} to the leaderboard", score));
        else
            Say("Not signed in: the score was not reported");
    }
    if (Input::GetKeyDown(Key::S))
        ShareSheet::Current().ShareText("Iceberry: a penguin, four ice tiles and a lot of coins!");
}
