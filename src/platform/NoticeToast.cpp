#include "platform/NoticeToast.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/ClipboardShareSheet.h"
#include "platform/LocalGameServices.h"
#include "platform/OverlayKit.h"

using Kit = OverlayKit;

void NoticeToast::Awake() {
    engine::Scene& s = *scene();
    engine::Scene::BuildScope build(s);
    auto* canvas = Kit::Canvas(s, "Notice", transform(), SortingOrder);
    root = canvas->gameObject();
    auto* pill = Kit::Element(s, "Pill", canvas->transform(), {0.5f, 0}, {0, 260}, {860, 130});
    Kit::Picture(s, pill, nullptr, Kit::Ink.WithAlpha(0.92f), false);
    label = Kit::Label(s, "Text", pill, {0.5f, 0.5f}, {0, 0}, {820, 120}, 46, Kit::Snow);
    root->SetActive(false);
    if (shareSheet) shareSheet->CopiedEvt.Add(this, &NoticeToast::OnCopied);
    if (services) {
        services->UserLoginSucceeded.Add(this, &NoticeToast::OnSignedIn);
        services->UserLoginFailed.Add(this, &NoticeToast::OnSignInFailed);
    }
}

void NoticeToast::OnDestroy() {
    if (shareSheet) shareSheet->CopiedEvt.Remove(this, &NoticeToast::OnCopied);
    if (services) {
        services->UserLoginSucceeded.Remove(this, &NoticeToast::OnSignedIn);
        services->UserLoginFailed.Remove(this, &NoticeToast::OnSignInFailed);
    }
}

void NoticeToast::Show(const std::string& text) {
    label->SetText(text);
    left = ShowSeconds;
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
    if (left <= 0) root->SetActive(false);
}

void NoticeToast::OnCopied() {
    Show(Kit::Localized("share_copied", "Copied to clipboard."));
}

void NoticeToast::OnSignedIn() {
    Show(
        engine::Format(Kit::Localized("leaderboard_signed_in", "Signed in as {0}"), services->displayName()));
}

void NoticeToast::OnSignInFailed() {
    Show(Kit::Localized("leaderboard_sign_in_failed", "Couldn't sign in. Please try again."));
}
