#pragma once
#include <cstdint>
#include <string>

struct SDL_Window;

namespace engine {

// The game's window: resizable, high-DPI aware, 540×960 unless asked otherwise, with the game's icon
// and title; full screen on request (the desktop's resolution, so switching is instant).
//
// Full screen is the window manager's job where there is one. Where there is none (a bare X server, a
// kiosk) the game covers the display with a borderless window itself, and where the window manager
// leaves the request unanswered the game does the same a moment later. Either way the window really
// has the size the game draws for, and switching back gives the window its old place and size.
class SdlWindow {
  public:
    static constexpr const char* title = "Iceberry";

    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // False (and a log line) when the window cannot be made. `openGl`: made for an OpenGL renderer.
    bool Open(int width, int height, bool fullscreen, bool openGl = false);
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!fullscreen()); }
    bool fullscreen() const { return isFullscreen || startFullscreen; }
    // Once a frame: after a switch, checks that the window got the size SDL reports for it and makes
    // it so when it did not.
    void Settle();
    // In window coordinates (what input events use), not framebuffer pixels.
    void Size(int& width, int& height) const;
    SDL_Window* handle() const { return window; }

  private:
    enum class Way { Windowed, System, Own };

    void SetIcon();
    void CoverDisplay();
    void RestoreWindow();

    SDL_Window* window = nullptr;
    bool isFullscreen = false;
    bool startFullscreen = false;
    Way way = Way::Windowed;
    // The window's place and size before full screen.
    int windowedX = 0, windowedY = 0, windowedW = 0, windowedH = 0;
    // When to compare the window's real size with SDL's idea of it (SDL ticks); 0 for never.
    std::uint64_t checkAt = 0;
};

}  // namespace engine
