/*
 * Polls the board every frame, but touches the button's colours only when the skill starts or
 * stops, and the text only when the whole second changes.
 */
#include "screens/SkillRunLook.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "round/Board.h"

void SkillRunLook::Awake() {
    seconds.reserve(8);
    if (button) resting = button->colors();
    if (secondsText) secondsText->gameObject()->SetActive(false);
}

void SkillRunLook::Update() {
    const float left = board ? board->SkillTimeLeft(skillType) : 0;
    SetRunning(left > 0);
    if (!running || !secondsText) return;
    // Rounded up, so 2.1 seconds left reads 3 and a running skill never reads 0.
    const int whole = static_cast<int>(std::ceil(left));
    if (whole == shownSeconds) return;
    shownSeconds = whole;
    engine::FormatInto(seconds, "{0}", whole);
    secondsText->SetText(seconds);
}

void SkillRunLook::SetRunning(bool run) {
    if (run == running) return;
    running = run;
    // No running count equals -1, so the first frame of each run writes its text.
    shownSeconds = -1;
    if (button) {
        engine::ui::ColorBlock look = resting;
        if (run) look.disabledColor = resting.normalColor;  // not to be bought, but not out of reach
        button->SetColors(look);
    }
    if (secondsText) secondsText->gameObject()->SetActive(run);
}
