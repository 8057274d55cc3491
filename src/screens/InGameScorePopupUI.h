#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/app/RuntimePlatform.h"
#include "engine/core/Event.h"
#include "screens/PopupUI.h"

namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

// The round's result at game over: best score, this round's score and rainbow coins, a badge and a
// marker for a new best, and retry, back to title and share. The round controller fills it (SetScore),
// listens to its three events and closes it; sharing leaves it open.
class InGameScorePopupUI : public PopupUI {
  public:
    using ActionCallback = std::function<void()>;
    static constexpr std::string_view ClassName = "InGameScorePopupUI";
    std::string_view className() const override { return ClassName; }

    engine::ui::Text* bestScoreText = nullptr;
    engine::ui::Text* currentScoreText = nullptr;
    engine::ui::Text* currentCoinText = nullptr;
    engine::ui::Image* bestScoreImage = nullptr;
    engine::ui::RectTransform* scoreUpdate = nullptr;
    engine::ui::Button* retryButton = nullptr;
    engine::ui::Button* moveToTitleButton = nullptr;
    engine::ui::Button* shareButton = nullptr;
    engine::Event<> retryButtonEvt;
    engine::Event<> moveToTitleButtonEvt;
    engine::Event<> shareButtonEvt;
    // The new-best markers arrive: the round's score has counted up to a new best (a sound plays).
    engine::Event<> newBestShownEvt;

    // The round's score counts up from 0 once the popup has risen into place, a new best along with it;
    // then the new-best markers arrive (their animators hold them back until then).
    static constexpr float CountDelay = 0.2f;
    static constexpr float CountSeconds = 0.8f;
    static constexpr float NewBestArrival = CountDelay + CountSeconds;

    // Hides the two new-best markers until SetScore says otherwise.
    void Show() override;
    // The numbers are written with commas between the thousands; this round's score (and a new best)
    // counts up to its value.
    void SetScore(int bestScore, int currentScore, bool isNewBestScore, int coinCount);
    bool isCounting() const { return counting; }
    // Holds the three buttons greyed out (an advertisement is about to cover the popup), or lets them go.
    void HoldButtons(bool hold);

    // What the share button shares: the best score in a sentence of the locale ("ko" or any other), then
    // the Android store link, and on an iPhone the iOS one too.
    static std::string ShareText(int bestScore, std::string_view localeCode,
                                 engine::RuntimePlatform platform);

  protected:
    void Awake() override;

  private:
    void SetNewBestShown(bool shown);
    void OnShareButton();
    engine::Routine CountUp(int bestScore, int currentScore, bool isNewBestScore);
    void WriteCount(int value, bool isNewBestScore);

    std::string counted;  // kept for the numbers written while counting, so a frame allocates nothing
    bool counting = false;
};
