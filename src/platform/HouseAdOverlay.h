#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "platform/LocalizedLabels.h"

class HouseAdPackage;
namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

// The house advertisement on screen: a full-screen overlay over everything (it takes every click, so
// the game below gets none) with a card promoting the game, a countdown and a close button, and the
// banner strip at the top or bottom. It ticks the package every frame in real time and follows its state.
class HouseAdOverlay : public engine::Behaviour {
  public:
    static constexpr int SortingOrder = 30000;

    // Wired by whoever places the overlay, before it wakes.
    HouseAdPackage* package = nullptr;

    bool isShowingAd() const;
    bool isShowingBanner() const;
    const engine::ui::Text* countdownLabel() const { return countdown; }
    engine::ui::Button* closeButton() const { return close; }

  protected:
    void Awake() override;
    void Update() override;

  private:
    void Build();
    void BuildBanner();
    void Refresh();
    void OnCloseClicked();

    engine::GameObject* adRoot = nullptr;
    engine::GameObject* bannerRoot = nullptr;
    engine::GameObject* bannerTop = nullptr;
    engine::GameObject* bannerBottom = nullptr;
    engine::ui::Text* countdown = nullptr;
    engine::ui::Text* promo = nullptr;
    engine::ui::Button* close = nullptr;
    LocalizedLabels labels;
    // What the labels show now, so they change only when the state does.
    int shownSeconds = -1;
    bool shownClosable = false;
    bool wasShowing = false;
    int promoIndex = 0;
    // The countdown's patterns in the current language, taken when an advertisement opens, and the text
    // they fill once a second: kept so the countdown reuses its buffers instead of making new strings.
    std::string rewardPattern, skipPattern, rewardEarned, countdownText;
};
