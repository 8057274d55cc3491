#include "screens/TutorialPopupUI.h"

#include "data/SaveDatas.h"
#include "engine/core/Trace.h"
#include "engine/ui/Toggle.h"
#include "screens/PopupUIManager.h"

void TutorialPopupUI::Awake() {
    if (dontShowNeverTutorialToggle)
        dontShowNeverTutorialToggle->onValueChanged.Add(this, &TutorialPopupUI::OnToggleChanged);
    AddButtonEvt(gameStartButton, "gameStartButton", [this] { OnGameStartButton(); });
}

void TutorialPopupUI::Show() {
    PopupUI::Show();
    isDontShowNeverTutorial = !SaveDatas::Instance().isTutorialOn;
    if (dontShowNeverTutorialToggle) dontShowNeverTutorialToggle->SetIsOn(isDontShowNeverTutorial);
}

void TutorialPopupUI::OnToggleChanged(bool isOn) {
    isDontShowNeverTutorial = isOn;
    if (engine::Trace::enabled())
        engine::Trace::Line("TutorialPopupUI.Toggle")
            .Field("toggle", "dontShowNeverTutorialToggle")
            .Field("isOn", isOn);
}

// The save is written before the start event, so the round controller's handler starts the round with
// the switch already stored, while this popup is still on the stack.
void TutorialPopupUI::OnGameStartButton() {
    SaveDatas& save = SaveDatas::Instance();
    save.isTutorialOn = !isDontShowNeverTutorial;
    save.SaveData();
    gameStartButtonEvt.Raise();
    if (PopupUIManager* manager = currentPopupUIManager()) manager->Hide<TutorialPopupUI>();
}
