#include "platform/NoticeToast.h"

#include <algorithm>

#include "data/SaveDatas.h"
#include "engine/app/AppPaths.h"
#include "engine/app/Clipboard.h"
#include "engine/app/UrlOpener.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/ClipboardShareSheet.h"
#include "platform/LeaderboardServices.h"
#include "platform/OverlayKit.h"

using Kit = OverlayKit;

void NoticeToast::Awake() {
    engine::Scene& s = *scene();
    engine::Scene::BuildScope build(s);
    auto* canvas = Kit::Canvas(s, "Notice", transform(), SortingOrder);
    root = canvas->gameObject();
    // Along the bottom edge, under the title's row of small buttons and their labels and under the popups'
    // panels: it covers nothing a player may want to press or read while it shows.
    auto* pill = Kit::Element(s, "Pill", canvas->transform(), {0.5f, 0}, {0, BottomMargin}, {860, Height});
    background = Kit::Picture(s, pill, nullptr, Kit::Snow, false);
    // The dark counter pill, cut at its round ends only (its picture is 320 × 100).
    background->SetSprite(engine::SpriteLibrary::GetSliced("ui_counter_pill", {320 * Height / 100, Height},
                                                           0.16f, 0.16f, 0, 0));
    background->SetType(engine::ui::Image::Type::Sliced);
    label = Kit::Label(s, "Text", pill, {0.5f, 0.5f}, {0, 3}, {800, Height - 16}, 40, Kit::Snow);
    root->SetActive(false);
    if (shareSheet) {
        shareSheet->CopiedEvt.Add(this, &NoticeToast::OnCopied);
        shareSheet->CopyFailedEvt.Add(this, &NoticeToast::OnCopyFailed);
    }
    links = engine::UrlOpener::OpenedEvt().Subscribe(this, &NoticeToast::OnLinkOpened);
    if (services) {
        services->UserLoginSucceeded.Add(this, &NoticeToast::OnSignedIn);
        services->UserLoginFailed.Add(this, &NoticeToast::OnSignInFailed);
    }
    saveResults = SaveDatas::Instance().SaveResultEvt.Subscribe(this, &NoticeToast::OnSaveResult);
}

void NoticeToast::OnDestroy() {
    if (shareSheet) {
        shareSheet->CopiedEvt.Remove(this, &NoticeToast::OnCopied);
        shareSheet->CopyFailedEvt.Remove(this, &NoticeToast::OnCopyFailed);
    }
    if (services) {
        services->UserLoginSucceeded.Remove(this, &NoticeToast::OnSignedIn);
        services->UserLoginFailed.Remove(this, &NoticeToast::OnSignInFailed);
    }
}

void NoticeToast::Show(const std::string& text) {
    label->SetText(text);
    left = ShowSeconds;
    background->SetFadeAlpha(0);
    label->SetFadeAlpha(0);
    root->SetActive(true);
}

bool NoticeToast::isShowing() const {
    return root && root->activeSelf();
}
const std::string& NoticeToast::text() const {
    return label->text();
}

void NoticeToast::Update() {
    if (left <= 0) return;
    left -= engine::Time::unscaledDeltaTime();
    if (left <= 0) {
        root->SetActive(false);
        return;
    }
    // A quick fade in and a gentler fade out, instead of popping on and off.
    const float shown = ShowSeconds - left;
    const float alpha = std::clamp(std::min(shown / FadeInSeconds, left / FadeOutSeconds), 0.0f, 1.0f);
    background->SetFadeAlpha(alpha);
    label->SetFadeAlpha(alpha);
}

void NoticeToast::OnCopied() {
    Show(Kit::Localized("share_copied", "Copied to clipboard."));
}

void NoticeToast::OnCopyFailed() {
    Show(Kit::Localized("share_copy_failed", "Couldn't copy to the clipboard."));
}

void NoticeToast::OnLinkOpened(bool opened) {
    if (opened) {
        Show(Kit::Localized("link_opening", "Opening in your browser..."));
        return;
    }
    // A link refused as no web link (a file, a script) is not one to hand the player either.
    const std::string& link = engine::UrlOpener::lastLink();
    const bool copied = engine::UrlOpener::IsWebLink(link) && engine::Clipboard::Current().SetText(link);
    Show(copied ? Kit::Localized("link_failed_copied", "No browser opened. The link was copied.")
                : Kit::Localized("link_failed", "No browser could be opened."));
}

void NoticeToast::OnSignedIn() {
    Show(
        engine::Format(Kit::Localized("leaderboard_signed_in", "Signed in as {0}"), services->displayName()));
}

void NoticeToast::OnSaveResult(bool written) {
    if (written) {
        toldSaveFailed = false;
        return;
    }
    // Without a data folder the run keeps nothing by design, and said so as it started.
    if (toldSaveFailed || !engine::AppPaths::hasDataDir()) return;
    toldSaveFailed = true;
    Show(Kit::Localized("save_failed", "Your progress could not be saved."));
}

void NoticeToast::OnSignInFailed() {
    Show(Kit::Localized("leaderboard_sign_in_failed", "Couldn't sign in. Please try again."));
}
