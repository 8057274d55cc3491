/*
 * Draws whatever state the advertising package holds and keeps almost none of its own. Awake
 * builds two hidden canvases, one for the full-screen advertisement and one for the banner. After
 * that, each Update with a package wired ticks it, lets Escape close the advertisement, and calls
 * Refresh to copy the package's state to the screen. Refresh compares that state with what is
 * shown, so objects and texts are touched only on a change.
 */
#include "platform/HouseAdOverlay.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/HouseAdPackage.h"
#include "platform/OverlayKit.h"

using engine::Vector2;
using Kit = OverlayKit;

namespace {
struct Promo {
    const char* key;
    const char* english;
};
constexpr Promo Promos[] = {
    {"ad_promo_1", "Race across the ice with a penguin!"},
    {"ad_promo_2", "Dodge the bombs, grab the coins!"},
    {"ad_promo_3", "One fish turns everything to gold!"},
    {"ad_promo_4", "How high can you score?"},
};
}  // namespace

void HouseAdOverlay::Awake() {
    Build();
}

void HouseAdOverlay::Build() {
    engine::Scene& s = *scene();
    engine::Scene::BuildScope build(s);
    auto* canvas = Kit::Canvas(s, "HouseAd", transform(), SortingOrder);
    // Its card is large and shown only between rounds: made when it first opens, not held from the start.
    canvas->madeAhead = false;
    adRoot = canvas->gameObject();

    // The backdrop takes every press: nothing below the advertisement can be clicked.
    auto* backdrop = Kit::Stretched(s, "Backdrop", canvas->transform());
    Kit::Picture(s, backdrop, nullptr, Kit::Night.WithAlpha(0.94f), true);

    auto* card = Kit::Element(s, "Card", canvas->transform(), {0.5f, 0.5f}, {0, -60}, {900, 1400});
    Kit::Picture(s, card, "ad_card", Kit::Snow, false);
    promo = Kit::Label(s, "Promo", canvas->transform(), {0.5f, 1}, {0, -205}, {1040, 110}, 54, Kit::Snow);
    auto* install = Kit::Element(s, "PlayNow", card, {0.5f, 0}, {0, 70}, {600, 160});
    Kit::Picture(s, install, "ui_button", Kit::Gold, false);
    labels.Add(Kit::Label(s, "Label", install, {0.5f, 0.5f}, {0, 8}, {560, 120}, 56, Kit::Ink),
               "ad_promo_install", "Play Now");

    auto* tag = Kit::Element(s, "AdTag", canvas->transform(), {0, 1}, {40, -60}, {150, 80});
    Kit::Picture(s, tag, nullptr, Kit::Gold, false);
    labels.Add(Kit::Label(s, "Label", tag, {0.5f, 0.5f}, {0, 0}, {150, 80}, 44, Kit::Ink), "ad_label", "Ad");

    countdown = Kit::Label(s, "Countdown", canvas->transform(), {1, 1}, {-220, -60}, {620, 120}, 46, Kit::Ice,
                           engine::TextAlign::MiddleRight);
    close = Kit::IconButton(s, "Close", canvas->transform(), {1, 1}, {-40, -40}, 150, "ui_icon_close");
    close->onClick.Add(this, &HouseAdOverlay::OnCloseClicked);
    // Starts hidden, matching wasShowing = false; Refresh activates it when the package reports an
    // advertisement.
    adRoot->SetActive(false);

    BuildBanner();
}

void HouseAdOverlay::BuildBanner() {
    engine::Scene& s = *scene();
    // One below the advertisement's order (29999 against 30000), so a banner left on stays under
    // the full-screen card.
    auto* canvas = Kit::Canvas(s, "HouseBanner", transform(), SortingOrder - 1);
    bannerRoot = canvas->gameObject();
    // Both strips are built up front from the same layout and Refresh picks one. The anchor's y
    // places the strip: 1 at the top edge, 0 at the bottom.
    auto strip = [&](const char* name, Vector2 anchor) {
        auto* rt = Kit::Element(s, name, canvas->transform(), anchor, {0, 0}, {1080, 170});
        Kit::Picture(s, rt, nullptr, Kit::Ink, true);
        auto* icon = Kit::Element(s, "Icon", rt, {0, 0.5f}, {30, 0}, {120, 120});
        Kit::Picture(s, icon, "rainbow_coin", Kit::Snow, false);
        labels.Add(Kit::Label(s, "Text", rt, {0, 0.5f}, {180, 0}, {720, 150}, 44, Kit::Snow,
                              engine::TextAlign::MiddleLeft),
                   Promos[0].key, Promos[0].english);
        auto* tag = Kit::Element(s, "AdTag", rt, {1, 0.5f}, {-30, 0}, {120, 70});
        Kit::Picture(s, tag, nullptr, Kit::Gold, false);
        labels.Add(Kit::Label(s, "Label", tag, {0.5f, 0.5f}, {0, 0}, {120, 70}, 38, Kit::Ink), "ad_label",
                   "Ad");
        return rt->gameObject();
    };
    bannerTop = strip("Top", {0.5f, 1});
    bannerBottom = strip("Bottom", {0.5f, 0});
    bannerRoot->SetActive(false);
}

// False before Awake too, when there is no root yet.
bool HouseAdOverlay::isShowingAd() const {
    return adRoot && adRoot->activeSelf();
}
bool HouseAdOverlay::isShowingBanner() const {
    return bannerRoot && bannerRoot->activeSelf();
}

void HouseAdOverlay::Update() {
    // Without a package nothing is ticked or drawn, which also lets Refresh use the pointer
    // unchecked.
    if (!package) return;
    package->Tick(engine::Time::unscaledDeltaTime());
    // canClose keeps Escape from cutting an interstitial short; a rewarded advertisement may be
    // left early and then counts as skipped.
    if (package->showing() && engine::Input::GetKeyDown(engine::Key::Escape) && package->canClose())
        package->Close();
    // Last, so the screen shows this frame's tick and an advertisement closed by Escape disappears
    // at once.
    Refresh();
}

void HouseAdOverlay::Refresh() {
    const auto& banner = package->banner();
    // The root follows whether a position is set. The labels are applied just before the strip
    // appears, not on every frame.
    if (bannerRoot->activeSelf() != banner.has_value()) {
        if (banner) labels.Apply();
        bannerRoot->SetActive(banner.has_value());
    }
    if (banner) {
        bool top = *banner == AdBannerPosition::Top;
        if (bannerTop->activeSelf() != top) bannerTop->SetActive(top);
        // The bottom strip must be the opposite of top, so being equal to it means it is wrong:
        // active while top is true, or hidden while top is false.
        if (bannerBottom->activeSelf() == top) bannerBottom->SetActive(!top);
    }

    const auto& showing = package->showing();
    if (!showing) {
        // Hides the card once, on the first refresh after the advertisement has gone.
        if (wasShowing) adRoot->SetActive(false);
        wasShowing = false;
        return;
    }
    if (!wasShowing) {
        labels.Apply();
        adRoot->SetActive(true);
        // Takes the promos in turn: the index runs 0, 1, 2, 3, and 4 % 4 starts again at the
        // first.
        const Promo& p = Promos[promoIndex++ % std::size(Promos)];
        promo->SetText(Kit::Localized(p.key, p.english));
        rewardPattern = Kit::Localized("ad_reward_in", "Reward in {0} seconds");
        skipPattern = Kit::Localized("ad_skip_in", "Skip in {0}s");
        rewardEarned = Kit::Localized("ad_reward_earned", "Reward earned!");
        // No countdown value is -1, since Tick stops at 0, so the early return below can't skip
        // the first labels of a newly opened advertisement.
        shownSeconds = -1;
        wasShowing = true;
    }
    // The labels change once a second at most.
    int seconds = static_cast<int>(showing->remaining + 0.999f);
    bool closable = package->canClose();
    if (seconds == shownSeconds && closable == shownClosable) return;
    shownSeconds = seconds;
    shownClosable = closable;
    // A rewarded advertisement has this button enabled from the start, an interstitial once its
    // countdown has run out.
    close->SetInteractable(closable);
    const bool rewarded = showing->kind == HouseAdPackage::Kind::Rewarded;
    if (seconds > 0)
        engine::FormatInto(countdownText, rewarded ? rewardPattern : skipPattern, seconds);
    else
        countdownText.assign(rewarded ? rewardEarned : std::string());
    countdown->SetText(countdownText);
}

void HouseAdOverlay::OnCloseClicked() {
    if (!package) return;
    package->Close();
    Refresh();  // off the screen in this frame already
}
