/*
 * Passes a press of the resume button on as resumeButtonEvt.
 */
#include "screens/InGamePausePopupUI.h"

void InGamePausePopupUI::Awake() {
    AddButtonEvt(resumeButton, "resumeButton", [this] { resumeButtonEvt.Raise(); });
}
