#include "screens/InGamePausePopupUI.h"

void InGamePausePopupUI::Awake() {
    AddButtonEvt(resumeButton, "resumeButton", [this] { resumeButtonEvt.Raise(); });
    resumeButtonEvt.Reserve(1);  // the round subscribes each time it pauses, and unsubscribes as it resumes
}
