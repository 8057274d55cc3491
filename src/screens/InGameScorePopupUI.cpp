/*
 * Fills and animates the result popup. Show hides the new-best markers and releases the buttons,
 * so SetScore has to come after it: for a new best it switches the markers on again, then it
 * writes the best score and the coins and starts CountUp. That routine steps the score through
 * WriteCount frame by frame and ends by raising newBestShownEvt for a new best. Retry and title
 * clicks are only passed on as events, while the share click first hands a text to the share
 * sheet.
 */
#include "screens/InGameScorePopupUI.h"

#include <algorithm>

#include "data/LocalizationManager.h"
#include "data/SaveDatas.h"
#include "engine/app/AppFacts.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/ShareSheet.h"
#include "round/ConstVariables.h"
#include "util/LerpCurves.h"

void InGameScorePopupUI::Awake() {
    // Room for the longest int with its commas, "-2,147,483,648" (14 characters), so counting does
    // not have to grow the buffer.
    counted.reserve(16);
    AddButtonEvt(retryButton, "retryButton", [this] { retryButtonEvt.Raise(); });
    AddButtonEvt(moveToTitleButton, "moveToTitleButton", [this] { moveToTitleButtonEvt.Raise(); });
    AddButtonEvt(shareButton, "shareButton", [this] { OnShareButton(); });
}

void InGameScorePopupUI::Show() {
    PopupUI::Show();
    SetNewBestShown(false);
    HoldButtons(false);
}

// Holds are not counted: the last call decides, and Show lets go of one left over from an earlier
// showing.
void InGameScorePopupUI::HoldButtons(bool hold) {
    for (engine::ui::Button* b : {retryButton, moveToTitleButton, shareButton})
        if (b) b->SetInteractable(!hold);
}

// Shown, the markers' animators play their arrival from the start.
void InGameScorePopupUI::SetNewBestShown(bool shown) {
    engine::GameObject* markers[] = {bestScoreImage ? bestScoreImage->gameObject() : nullptr,
                                     scoreUpdate ? scoreUpdate->gameObject() : nullptr};
    for (engine::GameObject* marker : markers) {
        if (!marker) continue;
        marker->SetActive(shown);
        if (auto* animator = marker->GetComponent<engine::ui::Animator>(); shown && animator)
            animator->Rebind();
    }
}

void InGameScorePopupUI::SetScore(int bestScore, int currentScore, bool isNewBestScore, int coinCount) {
    SetNewBestShown(isNewBestScore);
    if (bestScoreText) bestScoreText->SetText(engine::Format("{0:#,##0}", bestScore));
    if (currentCoinText) currentCoinText->SetText(engine::Format("{0:#,##0}", coinCount));
    StopAllRoutines();
    // A stopped CountUp never reaches its own last lines, so the flag is cleared here.
    counting = false;
    StartRoutine(CountUp(bestScore, currentScore, isNewBestScore));
}

void InGameScorePopupUI::WriteCount(int value, bool isNewBestScore) {
    engine::FormatInto(counted, "{0:#,##0}", value);
    if (currentScoreText) currentScoreText->SetText(counted);
    if (isNewBestScore && bestScoreText) bestScoreText->SetText(counted);
}

engine::Routine InGameScorePopupUI::CountUp(int bestScore, int currentScore, bool isNewBestScore) {
    counting = true;
    WriteCount(0, isNewBestScore);
    float elapsed = 0;
    while (elapsed < NewBestArrival) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::unscaledDeltaTime();
        // Stays 0 through the delay, then runs to 1: at 0.1 s the quotient is -0.125, clamped to
        // 0; at 0.6 s it is 0.5; a long frame that overshoots 1 s gives 1.
        const float t = std::clamp((elapsed - CountDelay) / CountSeconds, 0.0f, 1.0f);
        // Quick at first, slowing into the score.
        WriteCount(
            static_cast<int>(static_cast<double>(currentScore) * ferrow::LerpCurves::HardInSoftOut10(t)),
            isNewBestScore);
    }
    // The cast above drops fractions, so the exact score is written once more at the end.
    WriteCount(currentScore, isNewBestScore);
    if (isNewBestScore && bestScoreText) bestScoreText->SetText(engine::Format("{0:#,##0}", bestScore));
    counting = false;
    // A popup closed during the count raises nothing.
    if (isNewBestScore && isShown()) newBestShownEvt.Raise();
}

// The score goes in without commas (21510, not 21,510), and a space follows each link, so the text
// ends in one.
std::string InGameScorePopupUI::ShareText(int bestScore, std::string_view localeCode,
                                          engine::RuntimePlatform platform) {
    std::string text = engine::Format(
        localeCode == "ko" ? "Iceberry 나의 최고 점수는 {0}점 입니다! " : "Iceberry my best score is {0}! ",
        bestScore);
    text += "Android : ";
    text += ConstVariables::googlePlayStoreLink;
    text += ' ';
    if (platform == engine::RuntimePlatform::IPhone) {
        text += "iOS : ";
        text += ConstVariables::iOSAppStoreLink;
        text += ' ';
    }
    return text;
}

// Always the best score, not this round's: the share is a boast.
void InGameScorePopupUI::OnShareButton() {
    const std::string& locale = ferrow::LocalizationManager::Instance(*scene()).LocaleCode();
    ShareSheet::Current().ShareText(
        ShareText(SaveDatas::Instance().bestScore, locale, engine::AppFacts::platform()));
    shareButtonEvt.Raise();
}
