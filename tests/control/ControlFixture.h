/*
 * Builds a small scene in its constructor, with title, display, playfield, popups and controller
 * each holding pointers to the others it needs, and gives tests short helpers to drive it. A test
 * acts by pressing buttons, queuing keys or raising the board's events, and lets time pass by
 * running frames. It then reads the outcome from the components' state, the popup stack or the
 * recorded trace. The constructor only assembles; the first frame runs in SetUp, and a round
 * exists only once the title's start button has been pressed.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "control/InGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "round/Board.h"
#include "scenes/RoundBuilder.h"
#include "screens/InGamePausePopupUI.h"
#include "screens/InGameScorePopupUI.h"
#include "screens/InGameUI.h"
#include "screens/PopupUIManager.h"
#include "screens/ScreensFixture.h"
#include "screens/TitleUI.h"
#include "screens/TutorialPopupUI.h"

// The round controller among the pieces it drives: the real playfield, and plain stand-ins for the title
// screen, the in-round display and the three round popups (buttons, labels and markers where the scene
// has them, no looks). Save data, advertising and game services are the screens' test doubles.
class ControlFixture : public ScreensFixture {
  protected:
    ControlFixture() {
        // The scope stays open to the end of the constructor, so every reference below is set
        // before it closes. A derived fixture that adds objects opens a scope of its own.
        engine::Scene::BuildScope build(scene);
        title = scene.CreateObject("TitleUI")->AddComponent<TitleUI>();
        title->titleCanvas = MakeCanvas("TitleCanvas", 10);
        title->startButton = AddButton(title->titleCanvas);

        hud = scene.CreateObject("InGameUI")->AddComponent<InGameUI>();
        hud->inGameCanvas = MakeCanvas("InGameCanvas", 20);
        hud->inGameSkillCanvas = MakeCanvas("InGameSkillCanvas", 21);
        // Addresses of the display's own pointer fields, so that the loop can fill each with a
        // separate button; a field missing from the list would stay unset.
        engine::ui::Button** buttons[] = {&hud->exitButton,         &hud->pauseButton,
                                          &hud->allScreenButton,    &hud->skillSpeedButton,
                                          &hud->skillFeatherButton, &hud->skillShieldButton};
        for (auto** b : buttons) *b = AddButton(hud->inGameCanvas);
        engine::ui::Text** labels[] = {&hud->skillSpeedCostText, &hud->skillFeatherCostText,
                                       &hud->skillShieldCostText, &hud->rainbowCoinText, &hud->scoreText};
        for (auto** t : labels) *t = AddText(hud->inGameCanvas);
        engine::Transform* root = hud->inGameCanvas->transform();
        hud->boardLT = MakeElement("BoardLT", root, {0, 1}, {0, 0}, {0, 90});
        hud->boardRB = MakeElement("BoardRB", root, {1, 0}, {0, 0});
        hud->boardTilePositionTransform = MakeElement("BoardTilePosition", root, {0.5f, 0}, {0, 0}, {0, 330});
        hud->titleUI = title;
        hud->inGameCanvas->gameObject()->SetActive(false);
        hud->inGameSkillCanvas->gameObject()->SetActive(false);
        title->inGameUI = hud;

        // Needs the in-round canvas to exist already, as the playfield is given its transform; the
        // controller below takes its board from the result.
        round = BuildRound(scene, nullptr, root);

        tutorial = scene.CreateObject("TutorialPopupUI")->AddComponent<TutorialPopupUI>();
        // Wire comes before the children are added, because they are hung under popupCanvas(); the
        // other two popups keep the same order.
        tutorial->Wire(MakeCanvas("TutorialCanvas"), nullptr);
        tutorial->gameStartButton = AddButton(tutorial->popupCanvas());
        tutorial->dontShowNeverTutorialToggle = MakeElement("Toggle", tutorial->popupCanvas()->transform())
                                                    ->gameObject()
                                                    ->AddComponent<engine::ui::Toggle>();
        pause = scene.CreateObject("InGamePausePopupUI")->AddComponent<InGamePausePopupUI>();
        pause->Wire(MakeCanvas("PauseCanvas"), nullptr);
        pause->resumeButton = AddButton(pause->popupCanvas());
        score = scene.CreateObject("InGameScorePopupUI")->AddComponent<InGameScorePopupUI>();
        score->Wire(MakeCanvas("ScoreCanvas"), nullptr);
        score->retryButton = AddButton(score->popupCanvas());
        score->moveToTitleButton = AddButton(score->popupCanvas());
        score->shareButton = AddButton(score->popupCanvas());
        score->bestScoreText = AddText(score->popupCanvas());
        score->currentScoreText = AddText(score->popupCanvas());
        score->currentCoinText = AddText(score->popupCanvas());
        // The casts give the braced list a single element type; the loop could not deduce one from
        // three different pointer types.
        for (PopupUI* p :
             {static_cast<PopupUI*>(tutorial), static_cast<PopupUI*>(pause), static_cast<PopupUI*>(score)})
            p->popupCanvas()->gameObject()->SetActive(false);
        popups = scene.CreateObject("PopupUIManager")->AddComponent<PopupUIManager>();
        popups->startSortingOrder = 100;
        popups->popupUIs = {tutorial, pause, score};
        title->popupUIManager = popups;

        inGame = scene.CreateObject("InGame")->AddComponent<InGame>();
        inGame->inGameUI = hud;
        inGame->popupUIManager = popups;
        inGame->board = round.board;
    }

    // Runs after the constructors of derived fixtures too, so components they add are in place for
    // this first frame.
    void SetUp() override { Frame(); }  // the title screen shows itself

    engine::ui::Button* AddButton(engine::ui::Canvas* canvas) {
        return MakeElement("Button", canvas->transform())->gameObject()->AddComponent<engine::ui::Button>();
    }
    engine::ui::Text* AddText(engine::ui::Canvas* canvas) {
        return MakeElement("Label", canvas->transform())->gameObject()->AddComponent<engine::ui::Text>();
    }

    // The title screen's start button; with the tutorial switched off the round is running after it.
    void StartFromTitle() { title->startButton->Press(); }
    // Overwrites the saved tutorial setting on every call. A test that wants to stop at the
    // tutorial sets the flag itself and calls StartFromTitle.
    void StartRound(bool tutorialOn = false) {
        SaveDatas::Instance().isTutorialOn = tutorialOn;
        StartFromTitle();
        if (tutorialOn) tutorial->gameStartButton->Press();
    }
    // Nothing falls and the penguin stands still: the controller alone decides what happens.
    void HoldBoardStill() { round.board->StopAllRoutines(); }
    // Press and release go into separate frames, so each tap costs two frames and leaves the key
    // up for the next one.
    void Tap(engine::Key key) {
        engine::Input::Queue({engine::InputEvent::Type::KeyDown, key});
        Frame();
        engine::Input::Queue({engine::InputEvent::Type::KeyUp, key});
        Frame();
    }
    // Counts 60 frames to a second; adding 0.5 rounds to the nearest frame, so 0.15 gives 9 even
    // if the product falls just short of it.
    void Seconds(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) Frame();
    }
    // The board reports the round lost.
    void GameOver() { round.board->GameOverEvt.Raise(); }
    bool BoardActive() const { return round.board->gameObject()->activeSelf(); }
    // Searches the whole stack, so a popup covered by another still counts as open.
    bool Open(const PopupUI* popup) const {
        for (const PopupUI* p : popups->popupStack)
            if (p == popup) return true;
        return false;
    }
    // Matches text in the trace: fields must follow the event name directly, exactly as written
    // there, and leaving them out counts the event whatever follows. The closing quote keeps
    // longer event names from matching. Totals run over the whole trace, so a later check includes
    // earlier events.
    int Count(const std::string& event, const std::string& fields = "") const {
        const std::string needle = "\"ev\":\"" + event + "\"" + fields;
        int n = 0;
        for (size_t at = 0; (at = trace.find(needle, at)) != std::string::npos; ++at) ++n;
        return n;
    }

    TitleUI* title = nullptr;
    InGameUI* hud = nullptr;
    RoundObjects round;
    TutorialPopupUI* tutorial = nullptr;
    InGamePausePopupUI* pause = nullptr;
    InGameScorePopupUI* score = nullptr;
    PopupUIManager* popups = nullptr;
    InGame* inGame = nullptr;
};
