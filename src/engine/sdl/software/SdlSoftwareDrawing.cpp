#include "engine/sdl/software/SdlSoftwareDrawing.h"

#include <SDL.h>

#include "engine/sdl/SdlGlyphSet.h"
#include "engine/sdl/SdlTint.h"

namespace engine {

SdlSoftwareDrawing::SdlSoftwareDrawing(SDL_Renderer* r, SDL_Surface* target)
    : renderer(r), output(r, target), kept(std::make_unique<SdlUnderlay>(r, output, target == nullptr)) {
    turnedCopy.SetOutput(&output);
}

void SdlSoftwareDrawing::DrawPicture(SdlSpriteTextures& sprites, SdlSpriteTextures::Picture& p,
                                     const SDL_FRect& at, double degrees, SDL_FPoint centre, bool flipX,
                                     bool flipY, Color colour) {
    const bool turned = degrees != 0;
    // A picture not of the box's size: a pose of a bounce or a pulse drawn from the picture at rest.
    const bool scaled = at.w != static_cast<float>(p.width) || at.h != static_cast<float>(p.height);
    // Turned or scaled by the processor into a kept texture, where the picture keeps its pixels: SDL's own
    // turning and scaling copies go through temporary pictures on every draw.
    if (turned || scaled)
        if (const std::uint32_t* pixels = sprites.PixelsOf(p))
            if (turnedCopy.Draw(renderer, pixels, p.width, p.height, at, degrees, centre, flipX, flipY,
                                SdlTint::Ink(colour)))
                return;
    // A mirrored copy of the picture makes a flip a plain copy too.
    bool inked = false;
    SDL_Texture* texture =
        sprites.TextureFor(p, flipX && !turned, flipY && !turned, SdlTint::Ink(colour), inked);
    const bool flipped = (flipX || flipY) && (turned || texture == p.texture);
    const bool opaque = p.opaque && colour.a >= 1;
    // Untinted at its own size, blended or copied by the processor: sooner than SDL does.
    if (!turned && !flipped && !scaled && (inked || colour == Color::white())) {
        const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
        if (opaque ? output.CopyTexture(texture, p.width, p.height, x, y)
                   : output.BlendTexture(texture, p.width, p.height, x, y))
            return;
    }
    SdlTint::Apply(texture, inked ? Color::white() : colour);
    // A software renderer blends pixel by pixel: an opaque picture drawn opaque is copied instead.
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (!turned && !flipped) {
        // The plain copy: SDL's rotating copy works through temporary pictures even for no turn at all.
        SDL_RenderCopyF(renderer, texture, nullptr, &at);
        return;
    }
    const int flip = flipped ? (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0) : 0;
    SDL_RenderCopyExF(renderer, texture, nullptr, &at, degrees, &centre, static_cast<SDL_RendererFlip>(flip));
}

void SdlSoftwareDrawing::DrawSliced(SdlSpriteTextures& sprites, SdlSpriteTextures::Picture& p,
                                    const SdlSliceComposer::Cut& cut, float x0, float y0, Color colour) {
    // Put together once for this size, then drawn as one picture at its own size.
    bool inked = false;
    if (SDL_Texture* whole = sprites.SlicedTexture(p, cut, SdlTint::Ink(colour), inked)) {
        if ((inked || colour == Color::white()) &&
            output.BlendTexture(whole, cut.width(), cut.height(), static_cast<int>(x0), static_cast<int>(y0)))
            return;
        SdlTint::Apply(whole, inked ? Color::white() : colour);
        const SDL_Rect src{0, 0, cut.width(), cut.height()};
        const SDL_FRect at{x0, y0, static_cast<float>(cut.width()), static_cast<float>(cut.height())};
        SDL_RenderCopyF(renderer, whole, &src, &at);
        return;
    }
    if (!p.texture) return;
    SdlTint::Apply(p.texture, colour);
    SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            SDL_Rect src{cut.sourceX[col], cut.sourceY[row], cut.sourceX[col + 1] - cut.sourceX[col],
                         cut.sourceY[row + 1] - cut.sourceY[row]};
            SDL_FRect dst{x0 + static_cast<float>(cut.x[col]), y0 + static_cast<float>(cut.y[row]),
                          static_cast<float>(cut.x[col + 1] - cut.x[col]),
                          static_cast<float>(cut.y[row + 1] - cut.y[row])};
            if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
            SDL_RenderCopyF(renderer, p.texture, &src, &dst);
        }
}

void SdlSoftwareDrawing::DrawTextLayer(SdlTextTextures& texts, SdlTextTextures::Texture& t, Color colour,
                                       float atX, float atY) {
    // Each colour from a copy holding it; a texture may be wider than its text (a label's own, kept for
    // longer numbers): only the text is copied.
    bool inked = false;
    SDL_Texture* texture = texts.Inked(t, SdlTint::Ink(colour), inked);
    // In white from the pixels the text keeps, in a colour from its copy holding it: by the processor.
    const int px = static_cast<int>(atX), py = static_cast<int>(atY);
    const bool white =
        texture == t.texture && inked &&
        t.pixels.size() == static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height);
    if (white ? output.Blend(t.pixels.data(), t.width, t.height, t.width, px, py)
              : inked && output.BlendTexture(texture, t.width, t.height, px, py))
        return;
    SdlTint::Apply(texture, inked ? Color::white() : colour);
    const SDL_Rect src{0, 0, t.width, t.height};
    const SDL_FRect dst{atX, atY, static_cast<float>(t.width), static_cast<float>(t.height)};
    SDL_RenderCopyF(renderer, texture, &src, &dst);
}

bool SdlSoftwareDrawing::DrawFleeting(const SdlFleetingNumber& n) {
    int w = 0, h = 0, ow = 0, oh = 0;
    if (!n.fill->Compose(n.text, fleetingFill, w, h)) return false;
    if (n.outline && !n.outline->Compose(n.text, fleetingOutline, ow, oh)) return false;
    // As any label: the shadow (of the outline, when there is one) under the outline under the fill.
    const std::vector<std::uint32_t>& under = n.outline ? fleetingOutline : fleetingFill;
    const int uw = n.outline ? ow : w, uh = n.outline ? oh : h;
    if (n.shadow)
        turnedCopy.DrawTinted(renderer, under.data(), uw, uh, n.shadowX, n.shadowY,
                              SdlTint::Ink(n.shadowColor));
    if (n.outline)
        turnedCopy.DrawTinted(renderer, under.data(), uw, uh, n.outlineX, n.outlineY,
                              SdlTint::Ink(n.outlineColor));
    turnedCopy.DrawTinted(renderer, fleetingFill.data(), w, h, n.x, n.y, SdlTint::Ink(n.fillColor));
    return true;
}

void SdlSoftwareDrawing::PrepareText(SdlTextTextures& texts, SdlTextTextures::Entry& e, std::uint32_t ink,
                                     std::uint32_t outlineInk, std::uint32_t shadowInk, bool shadow) {
    bool inked = false;
    texts.Inked(e.fill, ink, inked);
    SdlTextTextures::Texture& outlined = e.outlined.texture ? e.outlined : e.fill;
    if (e.outlined.texture) texts.Inked(e.outlined, outlineInk, inked);
    if (shadow) texts.Inked(outlined, shadowInk, inked);
}

void SdlSoftwareDrawing::ReserveFleeting(int width, int height) {
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    fleetingFill.reserve(size);
    fleetingOutline.reserve(size);
}

void SdlSoftwareDrawing::ReserveTurns(int width, int height) {
    turnedCopy.Reserve(renderer, width, height);
}

}  // namespace engine
