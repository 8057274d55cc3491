#include "control/DesktopInput.h"

#include "control/InGame.h"
#include "engine/app/AppFacts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Trace.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "platform/HouseAdOverlay.h"
#include "platform/LeaderboardScreen.h"
#include "screens/InGamePausePopupUI.h"
#include "screens/InGameScorePopupUI.h"
#include "screens/InGameUI.h"
#include "screens/OptionPopupUI.h"
#include "screens/PopupUIManager.h"
#include "screens/QuitPopupUI.h"
#include "screens/TitleUI.h"
#include "screens/TutorialPopupUI.h"

using engine::Input;
using engine::Key;

namespace {
bool Shown(const engine::ui::Canvas* canvas) {
    return canvas && canvas->gameObject()->activeInHierarchy();
}
}  // namespace

bool DesktopInput::MainKey() {
    return Input::GetKeyDown(Key::Return) || Input::GetKeyDown(Key::Space) ||
           Input::GetKeyDown(Key::GamepadA);
}

bool DesktopInput::BackKey() {
    return Input::GetKeyDown(Key::Escape) || Input::GetKeyDown(Key::GamepadB);
}

// A key presses a button only as a click could: not while it is switched off.
bool DesktopInput::Press(engine::ui::Button* button) {
    if (!Pressable(button)) return false;
    button->Press();
    return true;
}

bool DesktopInput::Pressable(const engine::ui::Button* button) {
    return button && button->IsInteractable() && button->gameObject()->activeInHierarchy();
}

// A button that pauses or resumes: the trace says it was a key or the focus, not a tap, just before the
// click it makes.
void DesktopInput::PressFor(const char* cause, engine::ui::Button* button) {
    if (!Pressable(button)) return;
    if (engine::Trace::enabled()) engine::Trace::Line("DesktopInput.Press").Field("by", cause);
    button->Press();
}

bool DesktopInput::OverlayOpen() const {
    return (houseAdOverlay && houseAdOverlay->isShowingAd()) ||
           (leaderboardScreen && leaderboardScreen->isOpen());
}

void DesktopInput::LateUpdate() {
    overlayWasOpen = OverlayOpen();
}

void DesktopInput::Update() {
    if (overlayWasOpen || OverlayOpen()) {
        OverlayKeys();
        return;
    }
    PopupUI* top =
        popupUIManager && !popupUIManager->popupStack.empty() ? popupUIManager->popupStack.back() : nullptr;
    if (Input::GetFocusLost() && !top) PauseForFocus();
    if (top)
        PopupKeys(top);
    else if (inGameUI && Shown(inGameUI->inGameCanvas))
        RoundKeys();
    else if (titleUI && Shown(titleUI->titleCanvas))
        TitleKeys();
}

// The overlays close themselves on Escape; the gamepad's back button presses their close buttons.
void DesktopInput::OverlayKeys() {
    if (!Input::GetKeyDown(Key::GamepadB)) return;
    if (houseAdOverlay && houseAdOverlay->isShowingAd())
        Press(houseAdOverlay->closeButton());
    else if (leaderboardScreen && leaderboardScreen->isOpen())
        Press(leaderboardScreen->closeButton());
}

void DesktopInput::PopupKeys(PopupUI* top) {
    if (auto* pause = dynamic_cast<InGamePausePopupUI*>(top)) {
        // Every key that paused the round also resumes it.
        if (MainKey() || BackKey() || Input::GetKeyDown(Key::P) || Input::GetKeyDown(Key::GamepadStart))
            PressFor("key", pause->resumeButton);
    } else if (auto* tutorial = dynamic_cast<TutorialPopupUI*>(top)) {
        if (MainKey()) Press(tutorial->gameStartButton);
    } else if (auto* score = dynamic_cast<InGameScorePopupUI*>(top)) {
        if (MainKey()) Press(score->retryButton);
    } else if (auto* options = dynamic_cast<OptionPopupUI*>(top)) {
        if (BackKey()) Press(options->exitButton);
    } else if (auto* quit = dynamic_cast<QuitPopupUI*>(top)) {
        if (MainKey())
            Press(quit->quitButton);
        else if (BackKey())
            Press(quit->stayButton);
    }
}

void DesktopInput::RoundKeys() {
    if (Input::GetKeyDown(Key::Space) || Input::GetKeyDown(Key::GamepadA)) {
        Press(inGameUI->allScreenButton);
    } else if (Input::GetKeyDown(Key::Escape) || Input::GetKeyDown(Key::P) ||
               Input::GetKeyDown(Key::GamepadStart)) {
        PressFor("key", inGameUI->pauseButton);
    } else if (Input::GetKeyDown(Key::GamepadX)) {
        Press(inGameUI->skillSpeedButton);
    } else if (Input::GetKeyDown(Key::GamepadY)) {
        Press(inGameUI->skillFeatherButton);
    } else if (Input::GetKeyDown(Key::GamepadB)) {
        Press(inGameUI->skillShieldButton);
    }
}

void DesktopInput::TitleKeys() {
    if (MainKey())
        Press(titleUI->startButton);
    else if (BackKey() && popupUIManager && titleUI->isEndSplash() && engine::AppFacts::canQuit())
        popupUIManager->Show<QuitPopupUI>();  // the way out: Enter quits, Escape stays
}

// Only a round in play is paused: one paused already, lost or over, or a tutorial waiting, is left alone,
// and nothing resumes by itself when the window comes back.
void DesktopInput::PauseForFocus() {
    if (!inGame || !inGameUI || !inGame->isRunning()) return;
    PressFor("focus", inGameUI->pauseButton);
}
