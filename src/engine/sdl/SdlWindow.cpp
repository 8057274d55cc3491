/*
 * Opens the game's window and moves it in and out of full screen, either through the system or by
 * stretching a borderless window over the display. Open merely notes a wish for full screen, and
 * the first Settle carries it out. SetFullscreen saves the windowed place and size, picks the way,
 * and sets a time at which a later Settle compares the real size with SDL's. The field way
 * remembers how full screen was reached, because leaving it must undo the same steps.
 */
#include "engine/sdl/SdlWindow.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/app/AppPaths.h"
#include "engine/core/Log.h"
#include "engine/sdl/SdlX11Probe.h"

namespace engine {
namespace {
// How long a window manager has to carry out a switch before the game looks at the window itself.
constexpr std::uint64_t settleMilliseconds = 500;
constexpr int iconPixels = 128;
}  // namespace

SdlWindow::~SdlWindow() {
    if (window) SDL_DestroyWindow(window);
}

bool SdlWindow::Open(int width, int height, bool fullscreen, bool openGl) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
    if (openGl) flags |= SDL_WINDOW_OPENGL;
    window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window) {
        Log::Error(std::string("Cannot open the window: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window, 180, 320);
    SetIcon();
    // Opened as a window first, so that switching back later knows the window's size and place; the
    // switch waits for the first frame, when the window is up (a bare X server ignores an earlier move).
    startFullscreen = fullscreen;
    return true;
}

void SdlWindow::SetIcon() {
    // The game's icon, the one the menus show, for the task bar and the window list.
    std::string path = AppPaths::Asset("icon.svg");
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    SDL_Surface* icon = rw ? IMG_LoadSizedSVG_RW(rw, iconPixels, iconPixels) : nullptr;
    // IMG_LoadSizedSVG_RW leaves the reader open, so it is closed here whether or not the picture
    // loaded.
    if (rw) SDL_RWclose(rw);
    if (!icon) {
        Log::Warning("No window icon: cannot read " + path);
        return;
    }
    SDL_SetWindowIcon(window, icon);
    // SDL keeps its own copy of the icon, so the surface can go at once.
    SDL_FreeSurface(icon);
}

void SdlWindow::SetFullscreen(bool on) {
    // An explicit call overrides the wish noted by Open: SetFullscreen(false) before the first
    // Settle drops it, then returns below because the window is not full screen yet.
    startFullscreen = false;
    if (!window || on == isFullscreen) return;
    if (on) {
        // Must be read before the switch, since RestoreWindow later puts these values back.
        SDL_GetWindowPosition(window, &windowedX, &windowedY);
        SDL_GetWindowSize(window, &windowedW, &windowedH);
        if (!SdlX11Probe::HasWindowManager(window)) {
            CoverDisplay();
        } else if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) {
            way = Way::System;
        } else {
            Log::Warning(std::string("The system cannot switch full screen (") + SDL_GetError() +
                         "): covering the display with the window instead");
            CoverDisplay();
        }
    } else if (way == Way::System) {
        if (SDL_SetWindowFullscreen(window, 0) != 0)
            Log::Warning(std::string("Cannot leave full screen: ") + SDL_GetError());
        way = Way::Windowed;
    } else {
        RestoreWindow();
    }
    // Holds what was asked for, while way holds how it was done.
    isFullscreen = on;
    checkAt = SDL_GetTicks64() + settleMilliseconds;
}

void SdlWindow::CoverDisplay() {
    int display = SDL_GetWindowDisplayIndex(window);
    SDL_Rect bounds;
    // SDL gives a negative index when it cannot tell the display; the first one is used then.
    if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds) != 0) {
        Log::Warning(std::string("Cannot switch full screen: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowBordered(window, SDL_FALSE);
    SDL_SetWindowPosition(window, bounds.x, bounds.y);
    SDL_SetWindowSize(window, bounds.w, bounds.h);
    SDL_RaiseWindow(window);
    way = Way::Own;
}

void SdlWindow::RestoreWindow() {
    SDL_SetWindowBordered(window, SDL_TRUE);
    SDL_SetWindowSize(window, windowedW, windowedH);
    SDL_SetWindowPosition(window, windowedX, windowedY);
    way = Way::Windowed;
}

void SdlWindow::Settle() {
    if (startFullscreen) {
        startFullscreen = false;
        SetFullscreen(true);
        return;
    }
    if (!checkAt || SDL_GetTicks64() < checkAt) return;
    // One check for each switch: the time is cleared before the comparison, and the repairs below
    // do not set it again.
    checkAt = 0;
    int realW = 0, realH = 0, w = 0, h = 0;
    if (!SdlX11Probe::ActualSize(window, realW, realH)) return;
    SDL_GetWindowSize(window, &w, &h);
    // If SDL reports 1920x1080 after a switch and the X server 540x960, the request was not
    // carried out and the code goes on to size the window itself.
    if (realW == w && realH == h) return;
    Log::Info("The window manager left the window at " + std::to_string(realW) + "x" + std::to_string(realH) +
              ": the game sizes it itself");
    if (isFullscreen && way == Way::System) {
        // SDL's own full-screen state is taken back before the window is sized by hand;
        // CoverDisplay then sets way to Own, so leaving later goes through RestoreWindow.
        SDL_SetWindowFullscreen(window, 0);
        CoverDisplay();
    } else if (!isFullscreen) {
        RestoreWindow();
    }
}

void SdlWindow::Size(int& width, int& height) const {
    // Without a window the caller gets 0x0, not stale values.
    width = height = 0;
    if (window) SDL_GetWindowSize(window, &width, &height);
}

}  // namespace engine
