/*
 * Starts SDL, holds the window, renderer, sound and game controllers while the host lives, and
 * feeds events to the game. PumpEvents drains SDL's queue through Handle, which acts on what
 * concerns the host and passes the rest to SdlInput::Translate with the size held in Screen. Open
 * must have succeeded before renderer() is called, since the renderer pointer is null until then.
 */
#include "engine/sdl/SdlHost.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/sdl/SdlDriverChoice.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlMixerAudio.h"
#include "engine/sdl/SdlRenderer.h"

namespace engine {

SdlHost::SdlHost() = default;

// Also right after an Open that failed or never ran: the pointers and the list are then empty, and
// initialised guards the SDL shutdown.
SdlHost::~SdlHost() {
    // The backends are uninstalled before the objects they point to go away.
    AudioBackend::Install(nullptr);
    Clipboard::Install(nullptr);
    UrlOpener::Install(nullptr);
    // Closing the mixer and the controllers calls into SDL, so both come before SDL_Quit.
    audio.reset();
    for (SDL_GameController* c : controllers) SDL_GameControllerClose(c);
    sdlRenderer.reset();
    sdlWindow.reset();
    if (initialised) {
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
}

bool SdlHost::Open(const Settings& s) {
    // The click that brings the window to the front also counts as a tap.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The window class names the menu entry, so docks group the window under the game's icon (unless
    // the user set one).
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", ICEBERRY_APP_ID, 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", ICEBERRY_APP_ID, 0);
    // Audio is not asked for here: SdlMixerAudio starts that subsystem itself, so a sound failure
    // cannot fail this call.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Error(std::string("Cannot start SDL: ") + SDL_GetError() +
                   " (no display? --headless runs without one)");
        return false;
    }
    // Set at once, so the destructor shuts SDL down even when the window or renderer fails below.
    initialised = true;
    IMG_Init(0);  // SVG needs no loader library
    if (TTF_Init() != 0) Log::Error(std::string("Cannot start the font renderer: ") + TTF_GetError());
    if (!sdlWindow->Open(s.width, s.height, s.fullscreen, SdlDriverChoice::PrepareWindow(s.renderer)))
        return false;
    sdlRenderer = SdlRenderer::ForWindow(sdlWindow->handle(), s.renderer);
    if (!sdlRenderer) return false;
    UpdateScreenSize();
    Clipboard::Install(&clipboard);
    UrlOpener::Install(&urlOpener);
    audio = SdlMixerAudio::Open();
    if (audio) AudioBackend::Install(audio.get());
    // After the install, so that mute reaches the backend just opened.
    AudioBackend::Current().SetMasterVolume(s.mute ? 0.0f : 1.0f);
    return true;
}

void SdlHost::UpdateScreenSize() {
    int w = 0, h = 0;
    sdlWindow->Size(w, h);
    // A zero size is ignored and Screen keeps its last one.
    if (w > 0 && h > 0) Screen::SetSize(static_cast<float>(w), static_cast<float>(h));
}

// A case that returns keeps the event from the game; one that breaks hands it to Translate.
void SdlHost::Handle(const SDL_Event& e, bool& quit) {
    switch (e.type) {
        case SDL_QUIT:
            quit = true;
            return;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenSize();
            break;  // focus and minimising are input too
        case SDL_KEYDOWN:
            // Without the repeat test, holding F11 would keep flipping the mode.
            if (!e.key.repeat &&
                (e.key.keysym.scancode == SDL_SCANCODE_F11 ||
                 (e.key.keysym.scancode == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT)))) {
                sdlWindow->ToggleFullscreen();
                UpdateScreenSize();
                return;
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
                controllers.push_back(c);
                Log::Info(std::string("Game controller connected: ") + SDL_GameControllerName(c));
            }
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            for (auto it = controllers.begin(); it != controllers.end(); ++it) {
                SDL_Joystick* j = SDL_GameControllerGetJoystick(*it);
                // SDL gives a device index when a controller is added but an instance id when it
                // is removed, hence the search by id.
                if (j && SDL_JoystickInstanceID(j) == e.cdevice.which) {
                    SDL_GameControllerClose(*it);
                    controllers.erase(it);
                    break;
                }
            }
            return;
        default:
            break;
    }
    SdlInput::Translate(e, Screen::width(), Screen::height());
}

bool SdlHost::PumpEvents() {
    if (sdlRenderer) sdlRenderer->probe().FrameBegins();
    // The scene is built by the first frame: the sounds it named are decoded behind the splash.
    if (audio) audio->PreloadKnownClips();
    // A quit does not cut the loop short; events queued behind it are still handled.
    bool quit = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e, quit);
    sdlWindow->Settle();
    return !quit;
}

Renderer& SdlHost::renderer() {
    return *sdlRenderer;
}

double SdlHost::Now() {
    using namespace std::chrono;
    // Seconds on a steady clock, unaffected by wall clock changes; only differences between two
    // calls mean something.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SdlHost::Sleep(double seconds) {
    if (seconds <= 0) return;
    if (sdlRenderer) sdlRenderer->probe().Idle();
    // One call sleeps for 0.1 s at the longest asked: Sleep(2.0) asks for 0.1, so a longer wait
    // takes repeated calls.
    std::this_thread::sleep_for(std::chrono::duration<double>(std::min(seconds, 0.1)));
}

}  // namespace engine
