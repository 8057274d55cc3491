#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/OverlayKit.h"
#include "scenes/PopupBuilders.h"
#include "scenes/ScreenKit.h"
#include "screens/InGameScorePopupUI.h"

using Kit = ScreenKit;

namespace {
// A dark pill across the panel with a caption at the left and a number at the right.
engine::ui::Text* NumberRow(engine::Scene& scene, engine::Transform* panel, const char* name, float top,
                            const char* icon, const char* key) {
    engine::ui::Image* row =
        Kit::Picture(scene, name, panel, "ui_counter_pill", {0.5f, 1}, {0, top}, {780, 112}, &Kit::PillSlice);
    engine::Transform* t = row->transform();
    float left = 40;
    if (icon) {
        Kit::Picture(scene, "Icon", t, icon, {0, 0.5f}, {26, 3}, {64, 64});
        left = 106;
    }
    Kit::Localized(scene, "Caption", t, key, {0, 0.5f}, {left, 3}, {420, 80}, 38, ScreenKit::Sky,
                   engine::TextAlign::MiddleLeft);
    return OverlayKit::Label(scene, "Value", t, {1, 0.5f}, {-40, 3}, {300, 90}, 56, OverlayKit::Snow,
                             engine::TextAlign::MiddleRight);
}
constexpr float Hold = InGameScorePopupUI::NewBestArrival;

// The medal waits out of sight while the score counts, then drops onto the corner from above and
// bounces twice as it lands.
engine::ui::AnimationClip MedalDrop(engine::Vector2 rest) {
    using P = engine::ui::AnimationClip::Property;
    engine::ui::AnimationClip clip;
    clip.loop = false;
    clip.length = Hold + 0.5f;
    const engine::Vector3 at{rest.x, rest.y, 0};
    const engine::Vector3 above = at + engine::Vector3{0, 420, 0};
    clip.curves.push_back({P::LocalScale,
                           {{0, engine::Vector3::zero()},
                            {Hold, engine::Vector3::zero()},
                            {Hold + 0.001f, engine::Vector3::one()}}});
    clip.curves.push_back({P::AnchoredPosition,
                           {{0, above},
                            {Hold, above},
                            {Hold + 0.2f, at},
                            {Hold + 0.29f, at + engine::Vector3{0, 46, 0}},
                            {Hold + 0.38f, at},
                            {Hold + 0.44f, at + engine::Vector3{0, 12, 0}},
                            {Hold + 0.5f, at}}});
    return clip;
}

// The NEW sticker is slapped on beside the score: from nothing to a little too big, and back.
engine::ui::AnimationClip BadgeStamp() {
    engine::ui::AnimationClip clip;
    clip.loop = false;
    clip.length = Hold + 0.36f;
    const engine::Vector3 none = engine::Vector3::zero();
    clip.curves.push_back({engine::ui::AnimationClip::Property::LocalScale,
                           {{0, none},
                            {Hold + 0.1f, none},
                            {Hold + 0.22f, {1.3f, 1.3f, 1}},
                            {Hold + 0.3f, {0.92f, 0.92f, 1}},
                            {Hold + 0.36f, engine::Vector3::one()}}});
    return clip;
}

}  // namespace

InGameScorePopupUI* BuildScorePopup(engine::Scene& scene) {
    engine::Scene::BuildScope build(scene);
    Kit::PopupParts parts = Kit::Popup(scene, "ScorePopup", {920, 1300}, "score_title");
    engine::Transform* panel = parts.panel;
    auto* popup = scene.CreateObject("InGameScorePopupUI")->AddComponent<InGameScorePopupUI>();
    // The round subscribes to them each time it is over: room made now, not in play.
    for (engine::Event<>* evt :
         {&popup->retryButtonEvt, &popup->moveToTitleButtonEvt, &popup->shareButtonEvt})
        evt->Reserve(1);
    popup->Wire(parts.canvas, parts.background);

    Kit::Localized(scene, "ScoreCaption", panel, "score_score", {0.5f, 1}, {0, -270}, {700, 60}, 44,
                   Kit::Berry);
    popup->currentScoreText = OverlayKit::Label(scene, "CurrentScoreText", panel, {0.5f, 1}, {0, -330},
                                                {700, 150}, 116, OverlayKit::Ink);
    // The marker of a new best, a sticker at the side of this round's score.
    popup->scoreUpdate =
        Kit::Picture(scene, "ScoreUpdate", panel, "ui_badge_new", {0.5f, 1}, {352, -262}, {150, 150})
            ->rectTransform();
    Kit::Localized(scene, "Label", popup->scoreUpdate, "score_new_badge", {0.5f, 0.5f}, {0, 2}, {110, 60}, 30,
                   OverlayKit::Snow);
    popup->bestScoreText = NumberRow(scene, panel, "BestScore", -520, nullptr, "score_best");
    popup->currentCoinText =
        NumberRow(scene, panel, "RainbowCoins", -660, "ui_rainbow_coin_icon", "score_rainbow_coins");
    // The medal hangs over the panel's top-left corner.
    popup->bestScoreImage =
        Kit::Picture(scene, "BestScoreImage", panel, "ui_badge_best", {0, 1}, {-50, 70}, {220, 270});
    // Played from when SetScore shows them (the popup rebinds them).
    Kit::Arrival(popup->bestScoreImage->gameObject(), MedalDrop({-50, 70}));
    Kit::Arrival(popup->scoreUpdate->gameObject(), BadgeStamp());

    popup->retryButton = Kit::PillButton(scene, "RetryButton", panel, {0.5f, 0}, {0, 280}, {640, 170},
                                         "ui_icon_play", "score_retry", 64);
    popup->moveToTitleButton = Kit::PillButton(scene, "MoveToTitleButton", panel, {0.5f, 0}, {-95, 96},
                                               {500, 150}, "ui_icon_exit", "score_to_title", 50);
    popup->shareButton =
        Kit::IconButton(scene, "ShareButton", panel, {0.5f, 0}, {250, 96}, 150, "ui_icon_share");
    parts.canvas->gameObject()->SetActive(false);
    return popup;
}
