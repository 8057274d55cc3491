#include "screens/OptionPopupUI.h"

#include "data/SaveDatas.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "screens/PopupUIManager.h"

void OptionPopupUI::Awake() {
    AddButtonEvt(soundOnButton, "soundOnButton", [this] { SetSound(false); });
    AddButtonEvt(soundOffButton, "soundOffButton", [this] { SetSound(true); });
    AddButtonEvt(tutorialOnButton, "tutorialOnButton", [this] { SetTutorial(false); });
    AddButtonEvt(tutorialOffButton, "tutorialOffButton", [this] { SetTutorial(true); });
    AddButtonEvt(exitButton, "exitButton", [this] {
        if (PopupUIManager* manager = currentPopupUIManager()) manager->Hide<OptionPopupUI>();
        SaveDatas::Instance().SaveData();
    });
}

void OptionPopupUI::Show() {
    PopupUI::Show();
    const SaveDatas& save = SaveDatas::Instance();
    ShowPair(soundOnButton, soundOffButton, save.isSoundOn);
    ShowPair(tutorialOnButton, tutorialOffButton, save.isTutorialOn);
}

void OptionPopupUI::ShowPair(engine::ui::Button* onButton, engine::ui::Button* offButton, bool isOn) {
    if (onButton) onButton->gameObject()->SetActive(isOn);
    if (offButton) offButton->gameObject()->SetActive(!isOn);
}

// The players hear the change at once (the music and effects follow the save data's event); the file
// keeps the old value until the popup is closed.
void OptionPopupUI::SetSound(bool isOn) {
    SaveDatas& save = SaveDatas::Instance();
    save.isSoundOn = isOn;
    save.ChangeSoundOption();
    ShowPair(soundOnButton, soundOffButton, isOn);
}

// No event: the round controller reads the switch when the next round begins.
void OptionPopupUI::SetTutorial(bool isOn) {
    SaveDatas::Instance().isTutorialOn = isOn;
    ShowPair(tutorialOnButton, tutorialOffButton, isOn);
}
