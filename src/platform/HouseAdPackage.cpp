#include "platform/HouseAdPackage.h"

#include "engine/core/Log.h"

HouseAdPackage::HouseAdPackage(Timing t) : timing(t), initLeft(t.initDelay) {}

void HouseAdPackage::Init() {
    if (!initialized && !initLeft) initLeft = timing.initDelay;
}

void HouseAdPackage::Tick(float seconds) {
    if (initLeft) {
        *initLeft -= seconds;
        if (*initLeft <= 0) {
            initLeft.reset();
            initialized = true;
            // Like the phone packages, it fetches one of each kind as soon as it is up.
            Load(Kind::Rewarded);
            Load(Kind::Interstitial);
        }
    }
    for (Slot* s : {&rewarded, &interstitial}) {
        if (!s->loadLeft) continue;
        *s->loadLeft -= seconds;
        if (*s->loadLeft <= 0) {
            s->loadLeft.reset();
            s->ready = true;
        }
    }
    if (current && current->remaining > 0) {
        current->remaining -= seconds;
        if (current->remaining < 0) current->remaining = 0;
    }
}

// Ready means it can be shown now: not while another advertisement is on screen, or the game would
// count one as shown that never appears and never finishes.
bool HouseAdPackage::IsReady(Kind kind, AdPackageNetwork network) const {
    return initialized && network != AdPackageNetwork::None && slot(kind).ready && !current;
}

void HouseAdPackage::Show(Kind kind, AdPackageNetwork network, const AdPlacement& placement) {
    if (current) {
        engine::Log::Warning("[HouseAdPackage]Show(). An advertisement is already on screen");
        return;
    }
    if (!IsReady(kind, network)) {
        engine::Log::Warning("[HouseAdPackage]Show(). No advertisement ready");
        return;
    }
    slot(kind).ready = false;
    float seconds = kind == Kind::Rewarded ? timing.rewardedSeconds : timing.interstitialSeconds;
    current = Showing{kind, network, placement, seconds};
}

void HouseAdPackage::Load(Kind kind) {
    Slot& s = slot(kind);
    if (!initialized || s.ready || s.loadLeft) return;
    s.loadLeft = timing.loadDelay;
}

bool HouseAdPackage::canClose() const {
    if (!current) return false;
    return current->kind == Kind::Rewarded || current->remaining <= 0;
}

void HouseAdPackage::Close() {
    if (!canClose()) return;
    Showing shown = *current;
    current.reset();  // off the screen before anyone hears of it, so a handler may show the next one
    if (shown.kind == Kind::Interstitial)
        InterstitialAdCompleted.Raise(shown.network, shown.placement);
    else if (shown.remaining <= 0)
        RewardedAdCompleted.Raise(shown.network, shown.placement);
    else
        RewardedAdSkipped.Raise(shown.network, shown.placement);
}
