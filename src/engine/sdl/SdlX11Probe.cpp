#include "engine/sdl/SdlX11Probe.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(ICEBERRY_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#define ICEBERRY_ASK_X11 1
#endif

namespace engine {

#ifdef ICEBERRY_ASK_X11
namespace {
bool X11Of(SDL_Window* window, Display*& display, Window& xwindow) {
    if (!window) return false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    display = info.info.x11.display;
    xwindow = info.info.x11.window;
    return display != nullptr;
}

// The window a window manager names in _NET_SUPPORTING_WM_CHECK on `owner`, or None.
Window CheckWindow(Display* display, Window owner, Atom check) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    Window found = None;
    if (XGetWindowProperty(display, owner, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &left,
                           &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1 && data)
        found = *reinterpret_cast<Window*>(data);
    if (data) XFree(data);
    return found;
}
}  // namespace

bool SdlX11Probe::HasWindowManager(SDL_Window* window) {
    Display* display = nullptr;
    Window xwindow = None;
    if (!X11Of(window, display, xwindow)) return true;
    // The window manager's own window names itself in the property as well (a stale property left by
    // a window manager that has gone does not).
    // Asking a window that has gone is an X error, which would end the program: ignore it instead.
    XSync(display, False);
    auto previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Window child = CheckWindow(display, DefaultRootWindow(display), check);
    bool found = child != None && CheckWindow(display, child, check) == child;
    XSync(display, False);
    XSetErrorHandler(previous);
    return found;
}

bool SdlX11Probe::ActualSize(SDL_Window* window, int& width, int& height) {
    Display* display = nullptr;
    Window xwindow = None;
    if (!X11Of(window, display, xwindow)) return false;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, xwindow, &attributes)) return false;
    width = attributes.width;
    height = attributes.height;
    return true;
}
#else
bool SdlX11Probe::HasWindowManager(SDL_Window*) {
    return true;
}

bool SdlX11Probe::ActualSize(SDL_Window*, int&, int&) {
    return false;
}
#endif

}  // namespace engine
