#pragma once
#include <array>
#include <vector>

#include "engine/core/InputEvent.h"
#include "engine/core/InputWatcher.h"
#include "engine/core/Key.h"
#include "engine/core/Vector2.h"

namespace engine {

// The input state of the current logic frame. Backends and scripts queue events; at the start of each
// frame the queue becomes the state. A key or button that would change twice in one frame (a click
// shorter than a frame) keeps the second change for the next frame, so every press is seen.
class Input {
  public:
    struct Touch {
        int id = 0;
        Vector2 position;
        bool down = false;  // went down this frame
        bool up = false;    // went up this frame
    };
    static constexpr int MaxTouches = 10;

    static void Queue(const InputEvent& event);
    static void BeginFrame();
    static void Reset();
    // One watcher (or none) is told each frame's events as they take effect; it must outlive its watch.
    // Returns the one it replaces, which a watcher that goes puts back (Unwatch): a scene built inside
    // another's run (a round played again in a test) watches for as long as it lives.
    static InputWatcher* Watch(InputWatcher* watcher) {
        InputWatcher* before = watching;
        watching = watcher;
        return before;
    }
    // Puts `before` back if `watcher` is the one watching now.
    static void Unwatch(InputWatcher* watcher, InputWatcher* before) {
        if (watching == watcher) watching = before;
    }

    static bool GetKey(Key key) { return keys[Index(key)].held; }
    static bool GetKeyDown(Key key) { return keys[Index(key)].down; }
    static bool GetKeyUp(Key key) { return keys[Index(key)].up; }

    // The primary pointer: the left mouse button or the first touch.
    static bool GetPointer() { return pointer.held; }
    static bool GetPointerDown() { return pointer.down; }
    static bool GetPointerUp() { return pointer.up; }
    static Vector2 pointerPosition() { return pointerPos; }

    static int touchCount() { return touches; }

    // Whether the game's window has the focus (true until a backend reports otherwise), and whether it
    // lost the focus or was minimised in this frame.
    static bool hasFocus() { return focused; }
    static bool GetFocusLost() { return focusLost; }
    static const Touch& GetTouch(int index) { return touchList[static_cast<size_t>(index)]; }

  private:
    struct ButtonState {
        bool held = false, down = false, up = false, changed = false;
    };
    static size_t Index(Key key) { return static_cast<size_t>(key); }
    static bool Apply(const InputEvent& e);  // false: must wait for the next frame
    static bool Press(ButtonState& s, bool held);

    static std::array<ButtonState, static_cast<size_t>(Key::Count)> keys;
    static ButtonState pointer;
    static Vector2 pointerPos;
    static std::array<Touch, MaxTouches> touchList;
    static int touches;
    static bool focused;
    static bool focusLost;
    static std::vector<InputEvent> queue;
    static InputWatcher* watching;
};

}  // namespace engine
