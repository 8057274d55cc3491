#pragma once
#include <functional>
#include <string_view>

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Canvas;
}  // namespace ui
}  // namespace engine

class PopupMotion;
class PopupUIManager;

// The base of every window that opens over the screens (options, tutorial, pause, score). A popup owns
// its canvas: the canvas's object being active is the popup being visible, and its sort order is the
// popup's place in the manager's stack. Its background object (optional) dims what lies behind it and is
// shown only while the popup is on top. Popups are shown and hidden by a PopupUIManager.
class PopupUI : public engine::Behaviour {
  public:
    static constexpr std::string_view ClassName = "PopupUI";
    // The popup's class as the manager's log lines and the trace name it.
    virtual std::string_view className() const = 0;

    // The scene wires the canvas and the background (may be nullptr). A PopupMotion on the canvas's
    // object plays the popup's way in and out.
    void Wire(engine::ui::Canvas* popupCanvas, engine::GameObject* background);
    engine::ui::Canvas* popupCanvas() const { return canvas; }
    engine::GameObject* background() const { return bgImage; }

    // Subclasses that override Show call this first, then fill their widgets.
    virtual void Show();
    // With a motion, the canvas (and the background) stay on, taking no pointer, until the way out has
    // played; the popup is closed at once all the same.
    virtual void Hide();
    void ShowBGImage();
    void HideBGImage();
    // Open and not on its way out.
    bool isShown() const;

    PopupUIManager* currentPopupUIManager() const { return manager; }
    void SetPopupUIManager(PopupUIManager* popupUIManager) { manager = popupUIManager; }
    int SortingOrder() const;
    void SetSortingOrder(int order);

  protected:
    // Registers a button's handler (once, when the popup is created); `field` names the button in the trace.
    void AddButtonEvt(engine::ui::Button* button, std::string_view field, std::function<void()> action);

    engine::ui::Canvas* canvas = nullptr;
    engine::GameObject* bgImage = nullptr;

  private:
    PopupUIManager* manager = nullptr;
    PopupMotion* motion = nullptr;
};
