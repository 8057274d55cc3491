/*
 * Puts the round's results into labels and turns button clicks into events; the share button also
 * opens the share sheet. Awake connects the buttons once. Show clears the new-best markers, so
 * SetScore has to come after it, or a marker just lit would be hidden again. Labels and markers
 * are tested before use, so a scene may leave them out.
 */
#include "screens/InGameScorePopupUI.h"

#include "data/LocalizationManager.h"
#include "data/SaveDatas.h"
#include "engine/app/AppFacts.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/ShareSheet.h"
#include "round/ConstVariables.h"

void InGameScorePopupUI::Awake() {
    AddButtonEvt(retryButton, "retryButton", [this] { retryButtonEvt.Raise(); });
    AddButtonEvt(moveToTitleButton, "moveToTitleButton", [this] { moveToTitleButtonEvt.Raise(); });
    AddButtonEvt(shareButton, "shareButton", [this] { OnShareButton(); });
}

void InGameScorePopupUI::Show() {
    PopupUI::Show();
    SetNewBestShown(false);
}

void InGameScorePopupUI::SetNewBestShown(bool shown) {
    if (bestScoreImage) bestScoreImage->gameObject()->SetActive(shown);
    if (scoreUpdate) scoreUpdate->gameObject()->SetActive(shown);
}

void InGameScorePopupUI::SetScore(int bestScore, int currentScore, bool isNewBestScore, int coinCount) {
    SetNewBestShown(isNewBestScore);
    // The three numbers share one format: 1234567 is written as 1,234,567.
    if (bestScoreText) bestScoreText->SetText(engine::Format("{0:#,##0}", bestScore));
    if (currentScoreText) currentScoreText->SetText(engine::Format("{0:#,##0}", currentScore));
    if (currentCoinText) currentCoinText->SetText(engine::Format("{0:#,##0}", coinCount));
}

std::string InGameScorePopupUI::ShareText(int bestScore, std::string_view localeCode,
                                          engine::RuntimePlatform platform) {
    // The number goes in without the popup's commas: 1234 gives "Iceberry my best score is 1234!
    // ". Each piece ends in a space, so the next can be appended directly.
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
    // Raised once the sheet has been called; what the player does there is not looked at.
    shareButtonEvt.Raise();
}
