/*
 * Finds the game's objects once and then tells, from their live state, which screen the player is
 * facing. Bind has to succeed first: until it does, front answers Nothing.
 */
#include "autoplay/GameView.h"

#include "control/InGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "platform/HouseAdOverlay.h"
#include "platform/LeaderboardScreen.h"
#include "screens/InGamePausePopupUI.h"
#include "screens/InGameScorePopupUI.h"
#include "screens/InGameUI.h"
#include "screens/OptionPopupUI.h"
#include "screens/PopupUIManager.h"
#include "screens/TitleUI.h"
#include "screens/TutorialPopupUI.h"

namespace {
bool Shown(const engine::ui::Canvas* canvas) {
    return canvas && canvas->gameObject()->activeInHierarchy();
}
}  // namespace

bool GameView::Bind() {
    if (bound()) return true;
    if (!scene.IsLoaded("main")) return false;
    InGame* found = scene.FindObjectOfType<InGame>(true);
    title = scene.FindObjectOfType<TitleUI>(true);
    hud = scene.FindObjectOfType<InGameUI>(true);
    popups = scene.FindObjectOfType<PopupUIManager>(true);
    adOverlay = scene.FindObjectOfType<HouseAdOverlay>(true);
    leaderboard = scene.FindObjectOfType<LeaderboardScreen>(true);
    // The ad overlay and the leaderboard may be absent, so front checks those two for null but
    // uses hud and title unchecked.
    if (!found || !found->board || !title || !hud || !popups) return false;
    board = found->board;
    // Set last because bound() tests inGame: a failed attempt leaves it null and the next call
    // searches again.
    inGame = found;
    return true;
}

PopupUI* GameView::topPopup() const {
    return popups && !popups->popupStack.empty() ? popups->popupStack.back() : nullptr;
}

GameView::Front GameView::front() const {
    if (!bound()) return Front::Nothing;
    if (adOverlay && adOverlay->isShowingAd()) return Front::Advertisement;
    if (leaderboard && leaderboard->isOpen()) return Front::Leaderboard;
    // Popups come before the canvases, so a pause popup over a round whose canvas is still active
    // gives Pause, not Round. A popup of any other type gives Nothing instead of the screen
    // beneath it.
    if (PopupUI* top = topPopup()) {
        if (dynamic_cast<TutorialPopupUI*>(top)) return Front::Tutorial;
        if (dynamic_cast<InGamePausePopupUI*>(top)) return Front::Pause;
        if (dynamic_cast<InGameScorePopupUI*>(top)) return Front::Score;
        if (dynamic_cast<OptionPopupUI*>(top)) return Front::Options;
        return Front::Nothing;
    }
    if (Shown(hud->inGameCanvas)) return Front::Round;
    if (Shown(title->titleCanvas)) return Front::Title;
    return Front::Nothing;
}
