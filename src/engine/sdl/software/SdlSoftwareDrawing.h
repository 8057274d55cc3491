#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <SDL_rect.h>

#include "engine/core/Color.h"
#include "engine/sdl/SdlFleetingNumber.h"
#include "engine/sdl/SdlSpriteTextures.h"
#include "engine/sdl/SdlTextTextures.h"
#include "engine/sdl/software/SdlSoftwareOutput.h"
#include "engine/sdl/software/SdlTurnedCopy.h"
#include "engine/sdl/software/SdlUnderlay.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

// How SDL's software renderer gets the renderer's pictures, texts and numbers on the screen sooner than
// its own tinting, turning, scaling and blending would: drawn from copies with the colour in their pixels
// (SdlTintedCopies), mirrored copies, boxes put together once (SdlSliceComposer), turned and scaled by the
// processor (SdlTurnedCopy), blended or copied straight into the frame (SdlSoftwareOutput), and what lies
// under a popup's dimmer kept as one picture (SdlUnderlay). SdlRenderer hands every draw to it when it
// draws with the software renderer; an accelerated renderer does all of this itself as it draws.
class SdlSoftwareDrawing {
  public:
    // `target`: the surface in memory the renderer draws into; nullptr for a window's.
    SdlSoftwareDrawing(SDL_Renderer* renderer, SDL_Surface* target);

    // A sprite's picture stretched over `at`, mirrored as asked, turned `degrees` clockwise about `centre`
    // (relative to `at`) and tinted by `colour`.
    void DrawPicture(SdlSpriteTextures& sprites, SdlSpriteTextures::Picture& p, const SDL_FRect& at,
                     double degrees, SDL_FPoint centre, bool flipX, bool flipY, Color colour);
    // A 9-slice picture put together as `cut` with its top left at (x, y), tinted by `colour`.
    void DrawSliced(SdlSpriteTextures& sprites, SdlSpriteTextures::Picture& p,
                    const SdlSliceComposer::Cut& cut, float x, float y, Color colour);
    // One layer of a text (its fill, outline or shadow) with its top left at (x, y), in `colour`.
    void DrawTextLayer(SdlTextTextures& texts, SdlTextTextures::Texture& t, Color colour, float x, float y);
    // A fleeting number put together from its glyphs and tinted into the frame, layer by layer; false when
    // a layer cannot be put together.
    bool DrawFleeting(const SdlFleetingNumber& number);

    // Makes ahead what a text is drawn from in its colours.
    static void PrepareText(SdlTextTextures& texts, SdlTextTextures::Entry& e, std::uint32_t ink,
                            std::uint32_t outlineInk, std::uint32_t shadowInk, bool shadow);
    // Room for fleeting numbers up to width × height, so putting one together never grows a buffer (their
    // layers are drawn as turns are: ReserveTurns as well).
    void ReserveFleeting(int width, int height);
    // Room for what is turned or scaled up to width × height (the poses a bounce passes through).
    void ReserveTurns(int width, int height);

    SdlUnderlay& underlay() { return *kept; }

  private:
    SDL_Renderer* renderer;
    SdlSoftwareOutput output;
    std::unique_ptr<SdlUnderlay> kept;
    SdlTurnedCopy turnedCopy;
    // A fleeting number's fill and outline on their way to the screen, kept from one to the next.
    std::vector<std::uint32_t> fleetingFill, fleetingOutline;
};

}  // namespace engine
