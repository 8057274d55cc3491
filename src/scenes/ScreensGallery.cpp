/*
 * Drives the screens by keys and by the events of the HUD, the popups and the board. Start
 * subscribes the handlers, and Update only opens or closes screens, so a round begins and ends
 * through the HUD's ShowEvt and HideEvt. The flag isRoundShown is shared by both sides: it tells
 * the popup handlers whether there is a round behind the popup to act on.
 */
#include "scenes/ScreensGallery.h"

#include "data/SaveDatas.h"
#include "engine/core/Bounds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/RectTransform.h"
#include "round/Board.h"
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

void ScreensGallery::Start() {
    round.board->gameObject()->SetActive(false);  // the playfield appears with the HUD
    InGameUI* hud = screens.hud;
    PopupUIManager* popups = screens.popups;
    hud->ShowEvt.Add(this, [this] {
        if (keyList) keyList->SetActive(false);
        StartRound();
    });
    // The flag is cleared before HideAll, so a popup handler that ran during the closing would
    // find no round to resume or restart.
    hud->HideEvt.Add(this, [this, popups] {
        if (keyList) keyList->SetActive(true);
        isRoundShown = false;
        popups->HideAll();
        round.board->DestroyGame();
        round.board->gameObject()->SetActive(false);
    });
    hud->AllScreenButtonEvt.Add(this, [this] {
        if (!round.board->isPause) round.board->MoveTurnPenguin();
    });
    hud->PauseButtonEvt.Add(this, [this, popups] {
        // A board that is already paused, by an earlier press or by a game over, ignores the
        // button, so the popup is not shown a second time.
        if (round.board->isPause) return;
        round.board->Pause();
        popups->Show<InGamePausePopupUI>();
    });
    screens.pause->resumeButtonEvt.Add(this, [this, popups] {
        popups->Hide<InGamePausePopupUI>();
        // Key 2 can open this popup over the title screen too, where there is no round to resume.
        if (isRoundShown) round.board->Resume();
    });
    round.board->GameOverEvt.Add(this, [this] {
        round.board->Pause();
        ShowScore(SaveDatas::Instance().bestScore, 0, false, 0);
    });
    screens.score->retryButtonEvt.Add(this, [this, popups] {
        popups->Hide<InGameScorePopupUI>();
        // Keys 3 and 4 open the score popup without a round; retry then only closes it.
        if (!isRoundShown) return;
        round.board->DestroyGame();
        StartRound();
    });
    screens.score->moveToTitleButtonEvt.Add(this, [this, popups] {
        popups->Hide<InGameScorePopupUI>();
        if (isRoundShown) screens.hud->MoveToTitle();
    });
}

// A round as the controller will start one, without score or skills: the board between the HUD's markers.
void ScreensGallery::StartRound() {
    InGameUI* hud = screens.hud;
    isRoundShown = true;
    // Start and the HideEvt handler switch the board off, so it goes back on before the game is
    // laid out on it.
    round.board->gameObject()->SetActive(true);
    engine::Bounds box;
    box.Encapsulate(hud->mainLT()->position());
    box.Encapsulate(hud->mainRB()->position());
    round.board->SetDifficulty(1);
    round.board->PlayGame(box, hud->mainLT()->position(), hud->mainRB()->position(),
                          hud->tilePosition()->position());
    // After a game over the board is still paused when retry comes through here, so the new round
    // is resumed explicitly.
    round.board->Resume();
    hud->SetScore(0);
    hud->SetRainbowCoin(SaveDatas::Instance().GetItemCount());
    hud->SetSkillCost(SkillType::Speed, 1);
    hud->SetSkillCost(SkillType::Feather, 2);
    hud->SetSkillCost(SkillType::Shield, 12);
    hud->SetActiveSkill(SkillType::Speed, true);
    hud->SetActiveSkill(SkillType::Feather, true);
    hud->SetActiveSkill(SkillType::Shield, false);  // the look of a skill that cannot be bought now
}

// Show may give back no popup, and then the numbers are dropped.
void ScreensGallery::ShowScore(int best, int current, bool isNewBest, int coins) {
    if (InGameScorePopupUI* score = screens.popups->Show<InGameScorePopupUI>())
        score->SetScore(best, current, isNewBest, coins);
}

void ScreensGallery::Update() {
    PopupUIManager* popups = screens.popups;
    if (Input::GetKeyDown(Key::Num1)) popups->Show<TutorialPopupUI>();
    if (Input::GetKeyDown(Key::Num2)) popups->Show<InGamePausePopupUI>();
    // Key 3 gives equal best and current scores with the new-best flag set; key 4 gives a
    // seven-digit best beside a much smaller score.
    if (Input::GetKeyDown(Key::Num3)) ShowScore(128750, 128750, true, 37);
    if (Input::GetKeyDown(Key::Num4)) ShowScore(1234567, 8900, false, 4);
    if (Input::GetKeyDown(Key::Num5)) popups->Show<OptionPopupUI>();
    if (Input::GetKeyDown(Key::Num6)) popups->Show<QuitPopupUI>();
    // Only the screens change here; the ShowEvt handler hides the key list and starts the round.
    if (Input::GetKeyDown(Key::H) && !isRoundShown) {
        screens.title->Hide();
        screens.hud->Show();
    }
    if (Input::GetKeyDown(Key::T) && isRoundShown) screens.hud->MoveToTitle();
    // Hide without a type is called only while the stack holds a popup.
    if (Input::GetKeyDown(Key::Escape) && !popups->popupStack.empty()) popups->Hide();
}
