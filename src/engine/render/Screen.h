#pragma once

namespace engine {

// The window the game draws into, in window pixels (origin top left), and the part of it the device
// leaves free (notches, rounded corners; the whole window on the desktop). Set by the backend.
class Screen {
  public:
    struct Rect {
        float x = 0, y = 0, width = 0, height = 0;
    };

    static float width() { return w; }
    static float height() { return h; }
    // Safe area with the origin at the lower-left corner, as phone platforms report it.
    static Rect safeArea() { return safe.width > 0 ? safe : Rect{0, 0, w, h}; }
    static void SetSize(float width, float height) {
        w = width;
        h = height;
    }
    static void SetSafeArea(Rect r) { safe = r; }

  private:
    static inline float w = 540, h = 960;
    static inline Rect safe{0, 0, 0, 0};
};

}  // namespace engine
