#pragma once

namespace engine {

// Which of SDL's renderers draws the game (--renderer).
enum class RendererChoice {
    // An accelerated renderer where a GPU draws it, SDL's software renderer where OpenGL would run on the
    // processor; SDL_RENDER_DRIVER decides when it is set.
    Automatic,
    // SDL's OpenGL renderer (its OpenGL ES 2 one where there is no other), wherever OpenGL runs.
    Gl,
    // SDL's OpenGL ES 2 renderer: what the browser build draws with (WebGL).
    Gles2,
    // SDL's software renderer.
    Software,
};

}  // namespace engine
