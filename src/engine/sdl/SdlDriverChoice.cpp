#include "engine/sdl/SdlDriverChoice.h"

#include <SDL.h>

#if defined(__SANITIZE_ADDRESS__) && defined(__linux__)
#include <dlfcn.h>
#include <link.h>
#endif

#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/sdl/DeviceNodes.h"

namespace engine {
namespace {
// Whether the renderer is OpenGL on Mesa's processor drivers (llvmpipe, softpipe, swrast).
bool OnSoftwareOpenGL(SDL_Renderer* r) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    const auto* name = reinterpret_cast<const char*>(getString(0x1F01));  // GL_RENDERER
    if (!name) return false;
    return std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe") || std::strstr(name, "swrast");
}

// Whether the accelerated renderer may draw on a GPU here. Without a GPU device node OpenGL can only run
// on the processor, so the probe (a context made, asked its name and thrown away, leaving Mesa's threads
// and memory behind) is skipped.
bool MayHaveGpu() {
#if defined(__linux__)
    return DeviceNodes::HasGpu(DeviceNodes::GpuCandidates());
#else
    return true;
#endif
}

// Under AddressSanitizer, the libraries an OpenGL driver brought in (Mesa's, LLVM) stay loaded until the
// process ends: SDL unloads them as it quits, and the leak checker, which looks at the memory they keep
// afterwards, could no longer tell whose it is (nor leave it out as theirs).
void KeepDriverLoaded() {
#if defined(__SANITIZE_ADDRESS__) && defined(__linux__)
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name && *info->dlpi_name)
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
}

SDL_Renderer* Software(SDL_Window* window) {
    // The software renderer draws into the window's own pixels, not through an OpenGL texture.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// The first of the drivers named that makes a renderer; nullptr (and a warning) when none does.
SDL_Renderer* Named(SDL_Window* window, const char* const* names, Uint32 flags) {
    std::string why = "no such driver";
    for (const char* const* name = names; *name; ++name) {
        const int index = SdlDriverChoice::DriverIndex(*name);
        if (index < 0) continue;
        if (SDL_Renderer* r = SDL_CreateRenderer(window, index, flags)) return r;
        why = SDL_GetError();
    }
    Log::Warning("Cannot draw with " + std::string(names[0]) + " (" + why +
                 "): drawing with the software renderer");
    return nullptr;
}
}  // namespace

bool SdlDriverChoice::PrepareWindow(RendererChoice choice) {
    if (choice == RendererChoice::Gles2) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    }
    return choice == RendererChoice::Gl || choice == RendererChoice::Gles2;
}

int SdlDriverChoice::DriverIndex(const char* name) {
    for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0) return i;
    }
    return -1;
}

bool SdlDriverChoice::IsSoftware(SDL_Renderer* r) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(r, &info) == 0 && std::strcmp(info.name, "software") == 0;
}

SDL_Renderer* SdlDriverChoice::Create(SDL_Window* window, RendererChoice choice, bool vsync) {
    // SDL queues the draws of a frame and hands them to the driver together, as few calls as it can, unless
    // a driver is named (SDL_RENDER_DRIVER, or by index as here): then it would call the driver for every
    // draw, for programs that mix their own OpenGL calls with SDL's. The game makes none.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    const Uint32 accelerated = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* r = nullptr;
    switch (choice) {
        case RendererChoice::Gl: {
            static const char* const gl[] = {"opengl", "opengles2", nullptr};
            r = Named(window, gl, accelerated);
            break;
        }
        case RendererChoice::Gles2: {
            static const char* const gles2[] = {"opengles2", nullptr};
            r = Named(window, gles2, accelerated);
            break;
        }
        case RendererChoice::Software:
            break;
        case RendererChoice::Automatic: {
            const bool driverAsked = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
            if (!driverAsked && !MayHaveGpu()) {
                Log::Info("No GPU here: drawing with the software renderer");
                break;
            }
            r = SDL_CreateRenderer(window, -1, accelerated);
            if (r && !driverAsked && OnSoftwareOpenGL(r)) {
                // OpenGL emulated on the processor (no GPU: a server, a virtual machine) costs several times
                // what SDL's own software renderer does for the same picture; an idle screen would keep a
                // core busy.
                Log::Info("OpenGL runs on the processor here: drawing with the software renderer instead");
                SDL_DestroyRenderer(r);
                r = nullptr;
            }
            break;
        }
    }
    if (r && !IsSoftware(r)) KeepDriverLoaded();
    if (!r) r = Software(window);
    if (!r) Log::Error(std::string("Cannot create a renderer: ") + SDL_GetError());
    return r;
}

}  // namespace engine
