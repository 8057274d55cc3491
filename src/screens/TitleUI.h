#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Subscription.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Canvas;
class Text;
}  // namespace ui
}  // namespace engine

class InGameUI;
class PopupUIManager;

// The screen the game opens on and comes back to between rounds: the rainbow-coin balance and six
// buttons (start, a rewarded advertisement for 50 rainbow coins, options, the maker's other games, share,
// leaderboard). The advertisement may be watched once every 10 minutes; until then a panel counts down
// the minutes and seconds. No button acts before the start-up splash has gone. The component sits on an
// object that stays active: Show and Hide switch only the title canvas, so its routines keep running.
class TitleUI : public engine::Behaviour {
  public:
    using ActionCallback = std::function<void()>;

    // Wired in the scene.
    InGameUI* inGameUI = nullptr;
    PopupUIManager* popupUIManager = nullptr;
    engine::ui::Canvas* titleCanvas = nullptr;
    engine::ui::Button* startButton = nullptr;
    engine::ui::Button* watchADButton = nullptr;
    engine::ui::Button* optionButton = nullptr;
    engine::ui::Button* otherGamesButton = nullptr;
    engine::ui::Button* shareButton = nullptr;
    engine::ui::Button* leaderboardButton = nullptr;
    engine::ui::Text* itemCountText = nullptr;
    // The best score so far, with commas between the thousands.
    engine::ui::Text* bestScoreText = nullptr;
    engine::GameObject* remainingADTimePanel = nullptr;
    engine::ui::Text* remainingADTimeText = nullptr;

    // Raised by Show, and once more when the splash has gone (the music starts on it).
    engine::Event<> ShowEvt;
    engine::Event<> HideEvt;
    // Raised when the watch-advertisement button is pressed, before the advertisement is asked for.
    engine::Event<> watchADAndGetItemButtonEvt;
    // Raised when the advertisement's coins have been given (a sound marks it).
    engine::Event<> getRewardEvt;

    // The maker's pages in the two stores (the other-games button opens them).
    static const std::string& DeveloperPageAndroid();
    static const std::string& DeveloperPageIOS();

    bool isEndSplash() const { return endSplash; }

    void Show();
    void Hide();

  protected:
    void Awake() override;
    void Start() override;

  private:
    // Adds a click handler that acts only once the splash has gone; earlier clicks are dropped.
    void AddButtonEvt(engine::ui::Button* button, std::string_view field, std::function<void()> action);
    engine::Routine CheckSplash();
    engine::Routine CheckRemainingTimeShowAD();
    void WriteItemCount();

    void OnStartButton();
    void OnOptionButton();
    void OnWatchADButton();
    void OnOtherGamesButton();
    void OnShareButton();
    void OnLeaderboardButton();
    void StartRewardAD();
    void CompleteRewardAD();
    void SkipRewardAD();
    void GiveReward();

    bool endSplash = false;
    // One countdown at a time: a reward restarts it.
    engine::RoutineHandle countdownRoutine;
    // The advertising facade outlives the screen: its subscriptions end with the screen at the latest.
    engine::Subscription startRewardSubscription;
    engine::Subscription skipRewardSubscription;
    engine::Subscription completeRewardSubscription;
    std::string countdown;  // the countdown's text, refreshed every second into the same buffer
};
