#pragma once
#include "engine/render/RendererChoice.h"

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

// Which of SDL's render drivers draws a window, and the renderer made with it. Automatically an
// accelerated one where a GPU draws it; where OpenGL can only run on the processor (Mesa's llvmpipe: no GPU,
// a virtual machine) SDL's software renderer, a fraction of the cost for this game's frames, unless
// SDL_RENDER_DRIVER names a driver. `--renderer gl|gles2` takes OpenGL wherever it runs.
class SdlDriverChoice {
  public:
    // Before the window is made: whether it is made for OpenGL from the start, and for OpenGL ES 2 when
    // that is chosen (SDL would make the window again, and load OpenGL again, for the renderer otherwise).
    static bool PrepareWindow(RendererChoice choice);
    // The renderer for `window`, or nullptr (and an error line). A driver asked for that cannot be had
    // gives way to the software renderer, with a warning. `vsync`: asked of the driver.
    static SDL_Renderer* Create(SDL_Window* window, RendererChoice choice, bool vsync);
    // SDL's index of the render driver of that name; -1 when there is none.
    static int DriverIndex(const char* name);
    // Whether the renderer draws on the processor, as SDL's software renderer.
    static bool IsSoftware(SDL_Renderer* renderer);
};

}  // namespace engine
