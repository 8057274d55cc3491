/*
 * Turns SDL events into InputEvents and puts them in Input's queue. Translate chooses by event
 * type, fills in a key or a position, and reaches the single Queue call at the end; the two lookup
 * methods supply the keys for keyboard and controller events. No state is kept between calls, so
 * each event is judged alone. A true result means the kind of event is handled here, not that
 * something was queued: a key repeat or a right click gives true and queues nothing.
 */
#include "engine/sdl/SdlInput.h"

#include <SDL.h>

#include "engine/core/Input.h"

namespace engine {

// Scancodes name physical key positions, not the letters printed on them, so the mapping stays the
// same on any keyboard layout.
Key SdlInput::KeyFromScancode(int scancode) {
    // The three range mappings need Key to list these keys consecutively, as SDL does:
    // SDL_SCANCODE_C lies 2 past A and becomes Key::A + 2. Reordering Key would break them without
    // a compile error.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (scancode - SDL_SCANCODE_A));
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + (scancode - SDL_SCANCODE_1));
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (scancode - SDL_SCANCODE_F1));
    switch (scancode) {
        // SDL numbers 0 after 9, so it falls outside the 1 to 9 range above.
        case SDL_SCANCODE_0:
            return Key::Num0;
        // Keypad 0 to 3 give the same keys as the top row; keypad 4 to 9 have no case and end as
        // Unknown.
        case SDL_SCANCODE_KP_0:
            return Key::Num0;
        case SDL_SCANCODE_KP_1:
            return Key::Num1;
        case SDL_SCANCODE_KP_2:
            return Key::Num2;
        case SDL_SCANCODE_KP_3:
            return Key::Num3;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_AC_BACK:
            return Key::Escape;  // a phone's back button
        case SDL_SCANCODE_RETURN:
            return Key::Return;
        case SDL_SCANCODE_KP_ENTER:
            return Key::Return;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftCtrl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightCtrl;
        case SDL_SCANCODE_LALT:
            return Key::LeftAlt;
        case SDL_SCANCODE_RALT:
            return Key::RightAlt;
        default:
            return Key::Unknown;
    }
}

// Buttons without a case, such as the guide button and the stick clicks, give Unknown, which
// Translate drops.
Key SdlInput::KeyFromControllerButton(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return Key::GamepadA;
        case SDL_CONTROLLER_BUTTON_B:
            return Key::GamepadB;
        case SDL_CONTROLLER_BUTTON_X:
            return Key::GamepadX;
        case SDL_CONTROLLER_BUTTON_Y:
            return Key::GamepadY;
        case SDL_CONTROLLER_BUTTON_START:
            return Key::GamepadStart;
        case SDL_CONTROLLER_BUTTON_BACK:
            return Key::GamepadBack;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::GamepadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::GamepadRight;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::GamepadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::GamepadDown;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return Key::GamepadLeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return Key::GamepadRightShoulder;
        default:
            return Key::Unknown;
    }
}

// The window size is used for touches alone; mouse positions already arrive in window coordinates.
bool SdlInput::Translate(const SDL_Event& e, float windowWidth, float windowHeight) {
    using T = InputEvent::Type;
    InputEvent out;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat) return true;  // held keys repeat; the game wants the press
            out.key = KeyFromScancode(e.key.keysym.scancode);
            // A key the engine has no name for is dropped, yet counts as handled.
            if (out.key == Key::Unknown) return true;
            out.type = e.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // The other mouse buttons never reach the queue.
            if (e.button.button != SDL_BUTTON_LEFT) return true;
            out.type = e.type == SDL_MOUSEBUTTONDOWN ? T::PointerDown : T::PointerUp;
            out.x = static_cast<float>(e.button.x);
            out.y = static_cast<float>(e.button.y);
            break;
        // Moves are queued whether or not a button is held.
        case SDL_MOUSEMOTION:
            out.type = T::PointerMove;
            out.x = static_cast<float>(e.motion.x);
            out.y = static_cast<float>(e.motion.y);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            out.type = e.type == SDL_FINGERDOWN ? T::TouchDown
                       : e.type == SDL_FINGERUP ? T::TouchUp
                                                : T::TouchMove;
            // With a window 540 wide, a finger at 0.5 lands on x = 270.
            out.x = e.tfinger.x * windowWidth;  // SDL gives 0..1 of the window
            out.y = e.tfinger.y * windowHeight;
            // SDL's finger id is 64 bits wide; the mask keeps the low 31, so the id fits an int
            // and is never negative.
            out.touchId = static_cast<int>(e.tfinger.fingerId & 0x7fffffff);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // Controller buttons travel as KeyDown and KeyUp like the keyboard's, told apart by
            // their Gamepad keys alone.
            out.key = KeyFromControllerButton(e.cbutton.button);
            if (out.key == Key::Unknown) return true;
            out.type = e.type == SDL_CONTROLLERBUTTONDOWN ? T::KeyDown : T::KeyUp;
            break;
        // The window going away (focus to another window, minimised, hidden; on a phone the app going to
        // the background) and coming back.
        case SDL_WINDOWEVENT:
            // Each of these queues its own event, so a window that is minimised and also loses
            // focus gives FocusLost twice; whoever reads the queue must accept repeats.
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    out.type = T::FocusLost;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    out.type = T::FocusGained;
                    break;
                default:
                    // Other window events, such as a size change, mean nothing to the game's input
                    // and are reported as not handled.
                    return false;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            out.type = T::FocusLost;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            out.type = T::FocusGained;
            break;
        default:
            return false;
    }
    // Reached only by cases that have set the type; the ones with nothing to say have returned by
    // now.
    Input::Queue(out);
    return true;
}

}  // namespace engine
