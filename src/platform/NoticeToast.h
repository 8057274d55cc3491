#pragma once
#include <string>

#include "engine/core/Behaviour.h"

class ClipboardShareSheet;
class LocalGameServices;
namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

// A short notice near the bottom of the screen ("Copied to clipboard.", "Signed in as ..."), gone
// after a couple of seconds. It does not take the pointer.
class NoticeToast : public engine::Behaviour {
  public:
    static constexpr int SortingOrder = 31000;
    static constexpr float ShowSeconds = 2.0f;

    // Wired before it wakes (either may stay unset): what it announces.
    ClipboardShareSheet* shareSheet = nullptr;
    LocalGameServices* services = nullptr;

    void Show(const std::string& text);
    bool isShowing() const;
    const std::string& text() const;

  protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

  private:
    void OnCopied();
    void OnSignedIn();
    void OnSignInFailed();

    engine::GameObject* root = nullptr;
    engine::ui::Text* label = nullptr;
    float left = 0;
};
