#pragma once
#include <string>

struct SDL_Window;

namespace engine {

// The game's window: resizable, high-DPI aware, 540×960 unless asked otherwise, full screen on request
// (the desktop's resolution, so switching is instant).
class SdlWindow {
  public:
    static constexpr const char* title = "Iceberry";

    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // False (and a log line) when the window cannot be made.
    bool Open(int width, int height, bool fullscreen);
    void ToggleFullscreen();
    bool fullscreen() const { return isFullscreen; }
    // In window coordinates (what input events use), not framebuffer pixels.
    void Size(int& width, int& height) const;
    SDL_Window* handle() const { return window; }

  private:
    void SetIcon();
    SDL_Window* window = nullptr;
    bool isFullscreen = false;
};

}  // namespace engine
