/*
 * Binds one button to quitting the program and the other to the manager known at click time.
 */
#include "screens/QuitPopupUI.h"

#include "engine/app/AppFacts.h"
#include "screens/PopupUIManager.h"

void QuitPopupUI::Awake() {
    AddButtonEvt(quitButton, "quitButton", [] { engine::AppFacts::Quit(); });
    AddButtonEvt(stayButton, "stayButton", [this] {
        if (PopupUIManager* manager = currentPopupUIManager()) manager->Hide<QuitPopupUI>();
    });
}
