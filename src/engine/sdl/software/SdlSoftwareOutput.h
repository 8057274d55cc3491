#pragma once

#include <SDL_rect.h>

#include <cstdint>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// The picture SDL's software renderer draws into (a window's own surface, or one in memory), where the
// processor blends pictures itself (SdlBlender: the same pixels, several times sooner). What the renderer
// was given before is drawn first, so a frame keeps its order.
class SdlSoftwareOutput {
  public:
    // `target`: the surface in memory the renderer draws into; nullptr for a window's.
    SdlSoftwareOutput(SDL_Renderer* renderer, SDL_Surface* target) : renderer(renderer), target(target) {}

    // Blends `width` × `height` ARGB pixels (rows `pitch` pixels apart) with their top left at (x, y),
    // within the renderer's clip. False, and nothing done, when it cannot (a texture is being drawn into,
    // an unknown layout): the caller lets SDL draw it.
    bool Blend(const std::uint32_t* pixels, int width, int height, int pitch, int x, int y);
    // Blends the top left `width` × `height` of an ARGB texture made for streaming (Streaming()) at (x, y),
    // as Blend; false when it cannot, and for any other texture.
    bool BlendTexture(SDL_Texture* texture, int width, int height, int x, int y);
    // Copies the top left `width` × `height` of a texture made for streaming in the surface's own layout
    // (a picture with no transparent pixel) at (x, y), as SDL's copy would; false when it cannot.
    bool CopyTexture(SDL_Texture* texture, int width, int height, int x, int y);
    // How textures the processor blends from are made: SDL's software renderer keeps a streaming
    // texture's pixels where it hands them out to be written, so they are read there, not copied.
    static int Streaming();
    // The surface drawn into, or nullptr while the renderer draws into a texture.
    SDL_Surface* Surface() const;

  private:
    // The surface, once what was queued is drawn, and the renderer's clip; nullptr when it cannot be drawn
    // into.
    SDL_Surface* Ready(SDL_Rect& clip);
    bool Put(SDL_Texture* texture, int width, int height, int x, int y, bool copy);
    SDL_Renderer* renderer;
    SDL_Surface* target;
};

}  // namespace engine
