#pragma once

namespace engine {

// Keys the game and its tools read, independent of any backend.
enum class Key {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Space, Escape, Return, Tab, Backspace, Left, Right, Up, Down,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    GamepadA, GamepadB, GamepadX, GamepadY, GamepadStart, GamepadBack,
    GamepadLeft, GamepadRight, GamepadUp, GamepadDown, GamepadLeftShoulder, GamepadRightShoulder,
    Count
};

// The key's name as scripts and messages write it ("t", "1", "space", "escape", "f11"); Unknown for none.
const char* KeyName(Key key);
Key KeyFromName(const char* name);

}  // namespace engine
