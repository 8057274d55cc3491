#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

class ClipboardShareSheet;
class LeaderboardServices;
namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

// A short notice at the bottom of the screen ("Copied to clipboard.", "Signed in as ...", a save that
// could not be written), gone after a couple of seconds. It does not take the pointer.
class NoticeToast : public engine::Behaviour {
  public:
    static constexpr int SortingOrder = 31000;
    static constexpr float ShowSeconds = 2.0f;
    static constexpr float FadeInSeconds = 0.15f, FadeOutSeconds = 0.35f;
    // Its pill, in reference pixels from the bottom of the view.
    static constexpr float BottomMargin = 8, Height = 80;

    // Wired before it wakes (either may stay unset): what it announces.
    ClipboardShareSheet* shareSheet = nullptr;
    LeaderboardServices* services = nullptr;

    void Show(const std::string& text);
    bool isShowing() const;
    const std::string& text() const;

  protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

  private:
    void OnCopied();
    void OnCopyFailed();
    // A link handed to the system (the maker's other games): the browser is coming, or it is not and the
    // link is on the clipboard.
    void OnLinkOpened(bool opened);
    void OnSignedIn();
    void OnSignInFailed();
    // A save that failed is told once, not again until a save has been written since.
    void OnSaveResult(bool written);

    engine::GameObject* root = nullptr;
    engine::ui::Image* background = nullptr;
    engine::ui::Text* label = nullptr;
    float left = 0;
    bool toldSaveFailed = false;
    engine::Subscription saveResults;
    engine::Subscription links;
};
