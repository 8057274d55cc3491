#pragma once
#include <memory>
#include <vector>

#include "engine/app/Host.h"
#include "engine/render/RendererChoice.h"
#include "engine/sdl/SdlClipboard.h"
#include "engine/sdl/SdlUrlOpener.h"
#include "engine/sdl/SdlWindow.h"

typedef struct _SDL_GameController SDL_GameController;
union SDL_Event;

namespace engine {

class SdlMixerAudio;
class SdlRenderer;

// The desktop host: SDL's window, renderer, sound, input, clipboard and links. It installs its backends
// as the current ones while it lives. F11 and Alt+Enter toggle full screen.
class SdlHost : public Host {
  public:
    struct Settings {
        int width = 540, height = 960;
        bool fullscreen = false;
        bool mute = false;
        RendererChoice renderer = RendererChoice::Automatic;
    };

    SdlHost();
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // False (and a log line) when SDL, the window or the renderer cannot start; sound failing is not fatal.
    bool Open(const Settings& settings);

    bool PumpEvents() override;
    Renderer& renderer() override;
    double Now() override;
    void Sleep(double seconds) override;
    bool realTime() const override { return true; }

    SdlWindow& window() { return *sdlWindow; }

  private:
    void Handle(const SDL_Event& e, bool& quit);
    void UpdateScreenSize();

    bool initialised = false;
    std::unique_ptr<SdlWindow> sdlWindow = std::make_unique<SdlWindow>();
    std::unique_ptr<SdlRenderer> sdlRenderer;
    std::unique_ptr<SdlMixerAudio> audio;
    SdlClipboard clipboard;
    SdlUrlOpener urlOpener;
    std::vector<SDL_GameController*> controllers;
};

}  // namespace engine
