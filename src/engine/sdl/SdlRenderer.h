#pragma once
#include <memory>
#include <string>

#include <SDL_rect.h>

#include <cstdint>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/DrawCommand.h"
#include "engine/render/Picture.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererChoice.h"
#include "engine/sdl/FrameProbe.h"
#include "engine/sdl/SdlFleetingTextures.h"
#include "engine/sdl/SdlSliceCut.h"
#include "engine/sdl/SdlSpriteTextures.h"
#include "engine/sdl/SdlTextTextures.h"
#include "engine/sdl/software/SdlSoftwareDrawing.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

// Draws the frame's draw list with SDL_Renderer: the bars' colour over the whole output, the camera's
// background over its view, then every command in order, clipped to the view. World units become output
// pixels through the camera's letterboxed viewport, so a high-DPI window draws at its full resolution.
//
// Pictures are rasterised at the size they are drawn and placed on whole pixels. An accelerated renderer
// (OpenGL, OpenGL ES 2: the browser's WebGL) tints and fades with colour and alpha mods, turns and flips as
// it copies, and draws a 9-slice picture as one piece of geometry; SDL's software renderer hands its draws
// to SdlSoftwareDrawing (engine/sdl/software), which does the same sooner on the processor.
class SdlRenderer : public Renderer {
  public:
    // Draws into a window with the renderer chosen (SdlDriverChoice); vsync when the driver offers it.
    static std::unique_ptr<SdlRenderer> ForWindow(SDL_Window* window,
                                                  RendererChoice choice = RendererChoice::Automatic);
    // Draws into a surface in memory with the software renderer (headless pictures and tests).
    static std::unique_ptr<SdlRenderer> ForSurface(int width, int height);
    // Draws in memory with an accelerated renderer made for a window of SDL's offscreen video driver (no
    // display): an accelerated renderer's pixels for headless pictures and tests. nullptr (and a warning)
    // when none can be had there.
    static std::unique_ptr<SdlRenderer> ForOffscreenWindow(SDL_Window* window, RendererChoice choice);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void Render(const DrawList& list, const Camera* camera) override;
    // Makes ahead, a few milliseconds a frame from the next draws on, the pictures (at their sizes and
    // colours, sliced ones put together) and texts of the list.
    void Prepare(const DrawList& list, const Camera* camera) override;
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
    SdlTextTextures& texts() { return *textTextures; }
    FrameProbe& probe() { return frameProbe; }
    // Pictures kept of what lay under a popup's dimmer so far (software renderers only).
    int underlays() const { return cpu ? cpu->underlay().pictures() : 0; }
    // Whether SDL's software renderer draws, with the processor's help.
    bool software() const { return cpu != nullptr; }

  private:
    // `window`: it draws into a window shown on the screen (not a picture in memory).
    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target, bool window,
                SdlSpriteTextures::Settings sprites);
    // World units to output pixels for one frame.
    struct Mapping {
        Camera::Viewport view;
        float pixelsPerUnit = 1;
        float left = 0, top = 0;  // world coordinates of the view's top-left corner
        SDL_Rect clip{};          // the view in whole output pixels

        SDL_FPoint ToScreen(Vector3 p) const {
            return {view.x + (p.x - left) * pixelsPerUnit, view.y + (top - p.y) * pixelsPerUnit};
        }
        // The command's box in output pixels, placed by its pivot.
        SDL_FRect Box(const DrawCommand& c) const {
            SDL_FPoint at = ToScreen(c.position);
            float w = c.size.x * pixelsPerUnit, h = c.size.y * pixelsPerUnit;
            return {at.x - c.pivot.x * w, at.y - (1 - c.pivot.y) * h, w, h};
        }
    };
    // How a text run is drawn in output pixels.
    struct TextLook {
        int size = 0, outline = 0, h = 0, v = 0, wrap = 0;
        bool shadow = false;
        float perRef = 1;  // output pixels per reference pixel
        SDL_FRect box{};
    };
    // Something to make ahead.
    struct Ahead {
        enum class Kind { Text, Sprite };
        Kind kind = Kind::Sprite;
        std::uint32_t ink = 0, outlineInk = 0, shadowInk = 0;
        std::string text, face;  // a text's
        TextLook look;
        const void* owner = nullptr;  // the label's run: a key, never read
        bool digitsOnly = false;      // a label still empty: its face's digits (and its own textures)
        bool fleeting = false;        // drawn from the digits alone, with no textures of its own
        DrawCommand command;          // a picture's
        Mapping mapping;
        float width = 0, height = 0;  // the picture's size asked of the rasteriser
        bool pixels = false;          // its poses are drawn from it: its pixels are read ahead
        int tries = 0;
    };
    static Mapping MappingFor(const Camera& camera, int outW, int outH);
    static TextLook LookOf(const DrawCommand& c, const Mapping& m);
    // The top left corner, on whole pixels, of a text's picture of that size aligned in its box.
    static SDL_FPoint Aligned(const TextLook& look, int width, int height);
    // The size a sliced command's picture is rasterised at.
    static Vector2 SlicedSource(const DrawCommand& c, const Mapping& m);
    static SdlSliceCut CutOf(const DrawCommand& c, const Mapping& m, const SdlSpriteTextures::Picture& p,
                             const SDL_FRect& box, float& x, float& y);
    void PrepareSome();
    void DrawRange(const std::vector<DrawCommand>& items, std::size_t from, std::size_t to, const Mapping& m);
    // Whether the command is a translucent cover over the whole view (a popup's dimmer).
    static bool Dims(const DrawCommand& c, const Mapping& m);
    // Whether the command paints every pixel of the view with opaque colour.
    bool Covers(const DrawCommand& c, const Mapping& m);
    // A sprite under a cover is not drawn, but its picture is made ahead for when the cover goes.
    void PrepareUnder(const DrawCommand& c, const Mapping& m);
    void DrawSprite(const DrawCommand& c, const Mapping& m);
    void DrawSliced(const DrawCommand& c, const Mapping& m, SdlSpriteTextures::Picture& p,
                    const SDL_FRect& box);
    // The nine pieces of a sliced picture as one piece of geometry, tinted: what an accelerated renderer
    // draws, at rest or in any pose, with nothing put together ahead.
    void DrawSlicedGeometry(SdlSpriteTextures::Picture& p, const SdlSliceCut& cut, float x, float y,
                            Color colour);
    void DrawRect(const DrawCommand& c, const Mapping& m);
    // An unturned rectangle filled with `colour` (blended where it is translucent).
    void Fill(const SDL_FRect& box, Color colour);
    void DrawText(const DrawCommand& c, const Mapping& m);
    // A fleeting number (TextRun::fleeting) put together from its face's glyphs, layer by layer; false when
    // it cannot be (not a number, no glyphs): drawn as any text then.
    bool DrawFleeting(const DrawCommand& c, const TextLook& look);
    // One layer of a text (fill, outline or shadow) from its texture in `colour`, top left at (x, y).
    void DrawTextLayer(SdlTextTextures::Texture& t, Color colour, float x, float y);
    // A GPU's copy of the top left width × height of a texture, tinted, at (x, y).
    void CopyTinted(SDL_Texture* texture, int width, int height, float x, float y, Color colour);

    SDL_Renderer* renderer;
    SDL_Surface* target;  // the surface of a software renderer in memory; nullptr otherwise
    bool window;          // shown on the screen, for minutes: not a picture in memory
    std::unique_ptr<SdlSpriteTextures> spriteTextures;
    std::unique_ptr<SdlTextTextures> textTextures;
    // SDL's software renderer only: what the processor draws for it.
    std::unique_ptr<SdlSoftwareDrawing> cpu;
    // An accelerated renderer's textures of fleeting numbers.
    std::unique_ptr<SdlFleetingTextures> fleetingTextures;
    SDL_Texture* dot = nullptr;  // an accelerated renderer's white pixel, which it fills rectangles from
    bool hasVsync = false;
    FrameProbe frameProbe;
    // What had been made when the splash went.
    struct Counts {
        bool taken = false;
        int rasterised = 0, composed = 0, texts = 0;
    };
    Counts afterSplash;
    bool shown = false;        // a frame has been drawn
    std::vector<Ahead> ahead;  // what Prepare asked for, made from `aheadNext` on
    std::vector<Ahead> later;  // pictures the worker is still making, for the next frame
    std::size_t aheadNext = 0;
    static constexpr int waitFrames = 1200;  // twenty seconds of waiting on the worker, then given up
};

}  // namespace engine
