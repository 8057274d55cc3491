#pragma once
#include <memory>
#include <string>

#include "engine/render/Picture.h"
#include "engine/render/Renderer.h"
#include "engine/sdl/FrameProbe.h"
#include "engine/sdl/SdlSpriteTextures.h"
#include "engine/sdl/SdlTextTextures.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;
struct SDL_FRect;

namespace engine {

struct DrawCommand;
class Camera;

// Draws the frame's draw list with SDL_Renderer: the bars' colour over the whole output, the camera's
// background over its view, then every command in order, clipped to the view. World units become output
// pixels through the camera's letterboxed viewport, so a high-DPI window draws at its full resolution.
class SdlRenderer : public Renderer {
  public:
    // Draws into a window; vsync when the driver offers it.
    static std::unique_ptr<SdlRenderer> ForWindow(SDL_Window* window);
    // Draws into a surface in memory with the software renderer (headless pictures and tests).
    static std::unique_ptr<SdlRenderer> ForSurface(int width, int height);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void Render(const DrawList& list, const Camera* camera) override;
    bool Screenshot(const DrawList& list, const Camera* camera, const std::string& path) override;

    // Draws without showing; the pixels can be read until the next draw.
    void Draw(const DrawList& list, const Camera* camera);
    // The drawn picture as a new ARGB8888 surface (the caller frees it); nullptr on failure.
    SDL_Surface* ReadPixels();
    // The drawn picture, for tests that do not speak SDL; false when it cannot be read.
    bool Capture(Picture& picture);

    bool vsync() const { return hasVsync; }
    SDL_Renderer* handle() const { return renderer; }
    SdlSpriteTextures& sprites() { return *spriteTextures; }
    const SdlTextTextures& texts() const { return *textTextures; }
    FrameProbe& probe() { return frameProbe; }

  private:
    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target, SdlSpriteTextures::Settings sprites);
    struct Mapping;
    // Whether the command paints every pixel of the view with opaque colour.
    bool Covers(const DrawCommand& c, const Mapping& m);
    // A sprite under a cover is not drawn, but its picture is made ahead for when the cover goes.
    void Prepare(const DrawCommand& c, const Mapping& m);
    void DrawSprite(const DrawCommand& c, const Mapping& m);
    void DrawSliced(const DrawCommand& c, const Mapping& m, const SdlSpriteTextures::Picture& p,
                    const SDL_FRect& box);
    void DrawRect(const DrawCommand& c, const Mapping& m);
    void DrawText(const DrawCommand& c, const Mapping& m);

    SDL_Renderer* renderer;
    SDL_Surface* target;  // the surface of a software renderer; nullptr for a window
    std::unique_ptr<SdlSpriteTextures> spriteTextures;
    std::unique_ptr<SdlTextTextures> textTextures;
    bool hasVsync = false;
    FrameProbe frameProbe;
};

}  // namespace engine
