/*
 * Turns queued input events into per-frame state for keys, the pointer and touches. Queue keeps
 * events in arrival order; BeginFrame clears the previous frame's marks, then applies events from
 * the front until Apply refuses one. The refused event and those behind it wait for the next
 * frame, so order is kept and a quick press and release are seen in separate frames.
 */
#include "engine/core/Input.h"

#include <algorithm>

namespace engine {

std::array<Input::ButtonState, static_cast<size_t>(Key::Count)> Input::keys{};
Input::ButtonState Input::pointer{};
Vector2 Input::pointerPos{};
std::array<Input::Touch, Input::MaxTouches> Input::touchList{};
int Input::touches = 0;
bool Input::focused = true;
bool Input::focusLost = false;
std::vector<InputEvent> Input::queue;
InputWatcher* Input::watching = nullptr;

void Input::Queue(const InputEvent& event) {
    if (queue.capacity() == 0) queue.reserve(256);
    queue.push_back(event);
}

void Input::Reset() {
    keys = {};
    pointer = {};
    pointerPos = {};
    touchList = {};
    touches = 0;
    focused = true;
    focusLost = false;
    queue.clear();
}

bool Input::Press(ButtonState& s, bool held) {
    if (s.held == held) return true;  // no change: nothing to do
    // With a down and an up queued together, the down sets held and changed; the up then stops
    // here and stays queued until BeginFrame clears changed.
    if (s.changed) return false;      // second change in one frame: next frame
    s.changed = true;
    s.held = held;
    (held ? s.down : s.up) = true;
    return true;
}

bool Input::Apply(const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
        case T::KeyDown:
            return Press(keys[Index(e.key)], true);
        case T::KeyUp:
            return Press(keys[Index(e.key)], false);
        case T::PointerDown:
        case T::PointerUp:
            // Tested before the position is written, so a postponed press or release does not move
            // the pointer early.
            if (pointer.changed && pointer.held != (e.type == T::PointerDown)) return false;
            pointerPos = {e.x, e.y};
            return Press(pointer, e.type == T::PointerDown);
        case T::PointerMove:
            pointerPos = {e.x, e.y};
            return true;
        case T::TouchDown: {
            // With the list full the new touch is consumed and dropped; returning false would hold
            // back the events behind it.
            if (touches >= MaxTouches) return true;
            // An id lifted this frame makes its new touch wait until BeginFrame drops the old
            // entry; a repeat for a live id is ignored.
            for (int i = 0; i < touches; ++i)
                if (touchList[static_cast<size_t>(i)].id == e.touchId)
                    return !touchList[static_cast<size_t>(i)].up;
            touchList[static_cast<size_t>(touches++)] = {e.touchId, {e.x, e.y}, true, false};
            return true;
        }
        case T::TouchUp:
        case T::TouchMove:
            for (int i = 0; i < touches; ++i) {
                Touch& t = touchList[static_cast<size_t>(i)];
                if (t.id != e.touchId) continue;
                if (e.type == T::TouchUp) {
                    if (t.down) return false;  // went down this frame: lift it in the next
                    t.up = true;
                }
                t.position = {e.x, e.y};
            }
            return true;
        case T::FocusLost:
            if (focused) focusLost = true;
            focused = false;
            return true;
        case T::FocusGained:
            focused = true;
            return true;
    }
    return true;
}

void Input::BeginFrame() {
    for (auto& k : keys) k.down = k.up = k.changed = false;
    pointer.down = pointer.up = pointer.changed = false;
    focusLost = false;
    // Touches lifted in the previous frame are gone now.
    int kept = 0;
    // Packs the remaining touches in place, in order: kept never passes i, so no unread entry is
    // overwritten.
    for (int i = 0; i < touches; ++i) {
        Touch t = touchList[static_cast<size_t>(i)];
        if (t.up) continue;
        t.down = false;
        touchList[static_cast<size_t>(kept++)] = t;
    }
    touches = kept;
    size_t applied = 0;
    while (applied < queue.size() && Apply(queue[applied])) ++applied;
    // Runs before the erase, while the applied events are still at the front of the queue; the
    // count may be zero.
    if (watching) watching->FrameInput(queue.data(), applied);
    queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(applied));
}

}  // namespace engine
