#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/app/AppFacts.h"
#include "engine/app/AppPaths.h"
#include "engine/app/Platform.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/sdl/SdlDriverChoice.h"
#include "engine/sdl/SdlGlyphSet.h"
#include "engine/sdl/SdlPictureCopy.h"
#include "engine/sdl/SdlPictureFile.h"
#include "engine/sdl/SdlTint.h"
#include "engine/sdl/SpritePixelCache.h"

namespace engine {

namespace {
Uint8 Byte(float v) {
    return SdlTint::Byte(v);
}
std::uint32_t Ink(Color c) {
    return SdlTint::Ink(c);
}

// An accelerated renderer samples a picture drawn at its own size pixel for pixel; one it turns or
// scales (or stretches, a 9-slice's middle) smoothly from then on. A texture keeps one way for all its draws
// of a frame (SDL sets it at once, not as the draw is queued): a picture drawn plain before and smoothly
// after in the same frame is drawn the same either way at its own size, on whole pixels.
void Smooth(SDL_Texture* t) {
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    if (SDL_GetTextureScaleMode(t, &mode) == 0 && mode != SDL_ScaleModeLinear)
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
}

// The pixels a rectangle covers when drawn: SDL's software renderer cuts the corner and the size to
// whole pixels.
SDL_Rect PixelsOf(const SDL_FRect& r) {
    return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
}
bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.w >= inner.x + inner.w &&
           outer.y + outer.h >= inner.y + inner.h;
}
// A picture of width × height pixels centred on the box, on whole pixels.
SDL_FRect Snapped(const SDL_FRect& box, float width, float height) {
    return {std::round(box.x + (box.w - width) * 0.5f), std::round(box.y + (box.h - height) * 0.5f), width,
            height};
}
// Where a sprite's picture is drawn for its box: at its own size when it was made for about that size
// (within a pixel: the rasteriser rounds up), so SDL copies it as it is instead of resampling it one
// pixel smaller through temporary pictures; scaled to the box otherwise (a pulse, a growing effect).
SDL_FRect Placed(const SdlSpriteTextures::Picture& p, const SDL_FRect& box) {
    const float w = static_cast<float>(p.width), h = static_cast<float>(p.height);
    if (std::fabs(w - box.w) < 1 && std::fabs(h - box.h) < 1) return Snapped(box, w, h);
    return box;
}

// SDL queues the draws of a frame as commands taken from a pool that grows with the busiest stretch
// drawn so far: grown once at the start, the busiest moment of a long round takes no new ones. An
// accelerated renderer really draws the dots that grow it (a few milliseconds of Mesa's on the processor
// for four thousand), and its busiest frame queues a few hundred commands: it grows a quarter as many.
void GrowCommandPool(SDL_Renderer* renderer) {
    const int commands = SdlDriverChoice::IsSoftware(renderer) ? 4096 : 1024;
    SDL_Texture* dot = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (!dot) return;
    const Uint32 clear = 0;
    SDL_UpdateTexture(dot, nullptr, &clear, 4);
    SDL_SetTextureBlendMode(dot, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(dot, 0);
    const SDL_Rect at{0, 0, 1, 1};
    for (int i = 0; i < commands; ++i) SDL_RenderCopy(renderer, dot, nullptr, &at);
    SDL_RenderFlush(renderer);
    SDL_DestroyTexture(dot);
}

// How the textures made from now on are sampled: smoothly by SDL's software renderer, or rotated and
// scaled sprites look jagged; pixel for pixel by an accelerated one, until a texture is first drawn turned
// or scaled (Smooth).
void SetScaling(SDL_Renderer* r) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, SdlDriverChoice::IsSoftware(r) ? "linear" : "nearest");
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* r, SDL_Surface* t, bool inWindow, SdlSpriteTextures::Settings sprites)
    : renderer(r),
      target(t),
      window(inWindow),
      spriteTextures(std::make_unique<SdlSpriteTextures>(r, std::move(sprites))),
      textTextures(std::make_unique<SdlTextTextures>(r, SdlDriverChoice::IsSoftware(r))) {
    // A GPU tints, turns and blends for nothing; reading a picture back from it would cost more.
    if (SdlDriverChoice::IsSoftware(r)) {
        cpu = std::make_unique<SdlSoftwareDrawing>(r, target);
    } else {
        fleetingTextures = std::make_unique<SdlFleetingTextures>(r);
        // A GPU fills a rectangle from a white pixel it tints: the same way it draws every picture, which
        // spares the driver a way of drawing of its own (Mesa makes each one when first drawn).
        dot = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
        const Uint32 white = 0xffffffffu;
        if (dot && SDL_UpdateTexture(dot, nullptr, &white, 4) == 0) {
            SDL_SetTextureBlendMode(dot, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(dot, SDL_ScaleModeNearest);
        } else if (dot) {
            SDL_DestroyTexture(dot);
            dot = nullptr;
        }
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        hasVsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        Log::Info(std::string("Renderer: ") + info.name + (hasVsync ? ", vsync" : ", no vsync"));
    }
}

SdlRenderer::~SdlRenderer() {
    // What was still made once the splash had gone, for whoever checks that play made nothing.
    if (window && afterSplash.taken)
        Log::Info(
            Format("After the splash: {0} sprite pictures rasterised, {1} put together, {2} texts rasterised",
                   spriteTextures->rasterisations() - afterSplash.rasterised,
                   spriteTextures->compositions() - afterSplash.composed,
                   textTextures->rasterisations() - afterSplash.texts));
    // The caches' textures go before the renderer that owns them.
    spriteTextures.reset();
    textTextures.reset();
    cpu.reset();
    fleetingTextures.reset();
    if (dot) SDL_DestroyTexture(dot);
    SDL_DestroyRenderer(renderer);
    if (target) SDL_FreeSurface(target);
}

std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SDL_Window* window, RendererChoice choice) {
    SDL_Renderer* r = SdlDriverChoice::Create(window, choice, true);
    if (!r) return nullptr;
    SetScaling(r);
    GrowCommandPool(r);
    // A window rasterises on the sprite worker and keeps the pictures on disk: sprites new to the screen
    // never hold a frame up, and the next start makes what this one drew while the splash shows. The
    // browser's worker is a slice of each frame, and its files are in memory: nothing is kept there.
    std::unique_ptr<SdlRenderer> out(
        new SdlRenderer(r, nullptr, true,
                        {true, Platform::browser ? std::string() : SpritePixelCache::DefaultFolder(),
                         AppPaths::Asset("sprites"), SdlDriverChoice::IsSoftware(r)}));
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(r, &w, &h) == 0) out->spriteTextures->PrepareRemembered(w, h);
    return out;
}

std::unique_ptr<SdlRenderer> SdlRenderer::ForSurface(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Log::Error(std::string("Cannot create a picture to draw into: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        Log::Error(std::string("Cannot create the software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    SetScaling(r);
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, surface, false, {}));
}

std::unique_ptr<SdlRenderer> SdlRenderer::ForOffscreenWindow(SDL_Window* window, RendererChoice choice) {
    SDL_Renderer* r = SdlDriverChoice::Create(window, choice, false);
    if (!r) return nullptr;
    if (SdlDriverChoice::IsSoftware(r)) {
        SDL_DestroyRenderer(r);
        return nullptr;
    }
    SetScaling(r);
    GrowCommandPool(r);
    // Pictures in memory: every size is made when first drawn, as a software renderer in memory makes it.
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, nullptr, false, {false, {}, {}, false}));
}

void SdlRenderer::Draw(const DrawList& list, const Camera* camera) {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer, &outW, &outH);
    spriteTextures->TakeFinished();
    spriteTextures->BeginFrame();
    if (fleetingTextures) fleetingTextures->BeginFrame();
    if (!afterSplash.taken && AppFacts::isSplashDone()) {
        afterSplash = {true, spriteTextures->rasterisations(), spriteTextures->compositions(),
                       textTextures->rasterisations()};
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    Color bars = camera ? camera->barColor : Color::black();
    SDL_SetRenderDrawColor(renderer, Byte(bars.r), Byte(bars.g), Byte(bars.b), 255);
    if (!camera || outW <= 0 || outH <= 0) {
        SDL_RenderClear(renderer);
        textTextures->EndFrame();
        return;
    }
    const Mapping m = MappingFor(*camera, outW, outH);
    // A window shows its first frame as soon as it can: what is made ahead waits for the next one.
    if (!window || shown) PrepareSome();
    shown = true;
    // What lies under an opaque picture over the whole view (the splash card, the night backdrop) would
    // only be painted over: drawing starts at the last such cover, and the background fill goes too.
    const std::vector<DrawCommand>& items = list.items();
    size_t from = items.size();
    while (from > 0 && !Covers(items[from - 1], m)) --from;
    const bool covered = from > 0;
    if (covered) --from;
    std::size_t start = covered ? from : 0;
    // Under a popup's dimmer, the software renderer keeps a picture that stays the same and copies it
    // (SdlUnderlay); a GPU draws what lies under the dimmer, and the dimmer, as any other commands.
    SdlUnderlay* underlay = cpu ? &cpu->underlay() : nullptr;
    std::size_t dim = items.size();
    if (underlay)
        for (std::size_t i = items.size(); i-- > start;)
            if (Dims(items[i], m)) {
                dim = i;
                break;
            }
    const std::uint64_t key =
        dim < items.size() ? SdlUnderlay::Key(&items[start], dim + 1 - start, spriteTextures->changes()) : 0;
    if (underlay) underlay->Grow(m.clip, dim < items.size(), key);
    if (!covered || m.clip.x > 0 || m.clip.y > 0 || m.clip.w < outW || m.clip.h < outH)
        SDL_RenderClear(renderer);
    const bool kept = dim < items.size() && underlay->Draw(key, m.clip);
    if (!covered && !kept)
        Fill({static_cast<float>(m.clip.x), static_cast<float>(m.clip.y), static_cast<float>(m.clip.w),
              static_cast<float>(m.clip.h)},
             camera->backgroundColor.WithAlpha(1));
    SDL_RenderSetClipRect(renderer, &m.clip);
    for (size_t i = 0; i < from; ++i) PrepareUnder(items[i], m);
    if (kept) {
        start = dim + 1;
    } else if (dim < items.size()) {
        DrawRange(items, start, dim, m);
        const Color d = items[dim].color;
        if (!underlay->Dim(key, m.clip, {Byte(d.r), Byte(d.g), Byte(d.b), Byte(d.a)})) {
            DrawRange(items, dim, dim + 1, m);
            underlay->Keep(key, m.clip);
        }
        start = dim + 1;
    }
    DrawRange(items, start, items.size(), m);
    SDL_RenderSetClipRect(renderer, nullptr);
    textTextures->EndFrame();
}

void SdlRenderer::DrawRange(const std::vector<DrawCommand>& items, std::size_t from, std::size_t to,
                            const Mapping& m) {
    for (std::size_t i = from; i < to; ++i) {
        const DrawCommand& c = items[i];
        switch (c.kind) {
            case DrawCommand::Kind::Sprite:
                DrawSprite(c, m);
                break;
            case DrawCommand::Kind::Rect:
                DrawRect(c, m);
                break;
            case DrawCommand::Kind::Text:
                DrawText(c, m);
                break;
        }
    }
}

bool SdlRenderer::Dims(const DrawCommand& c, const Mapping& m) {
    return c.kind == DrawCommand::Kind::Rect && c.rotation == 0 && c.color.a > 0 && c.color.a < 1 &&
           Contains(PixelsOf(m.Box(c)), m.clip);
}

SdlRenderer::Mapping SdlRenderer::MappingFor(const Camera& camera, int outW, int outH) {
    Mapping m;
    m.view = camera.ViewportFor(static_cast<float>(outW), static_cast<float>(outH));
    m.pixelsPerUnit = m.view.height / camera.viewHeight();
    Vector3 centre = camera.transform()->position();
    m.left = centre.x - camera.viewWidth() * 0.5f;
    m.top = centre.y + camera.viewHeight() * 0.5f;
    m.clip = {static_cast<int>(std::lround(m.view.x)), static_cast<int>(std::lround(m.view.y)),
              static_cast<int>(std::lround(m.view.width)), static_cast<int>(std::lround(m.view.height))};
    return m;
}

void SdlRenderer::Prepare(const DrawList& list, const Camera* camera) {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer, &outW, &outH);
    if (!camera || outW <= 0 || outH <= 0) return;
    const Mapping m = MappingFor(*camera, outW, outH);
    int poseWidth = 0, poseHeight = 0, fleetingWidth = 0, fleetingHeight = 0;
    for (const DrawCommand& c : list.items()) {
        // Made as it will show: a popup faded out for now fades in to its colour.
        const Color colour = c.color.a > 0 ? c.color : c.color.WithAlpha(1);
        Ahead a;
        a.ink = Ink(colour);
        if (c.kind == DrawCommand::Kind::Text && c.text && c.text->text && !c.text->text->empty()) {
            const TextRun& run = *c.text;
            const TextLook look = LookOf(c, m);
            a.kind = Ahead::Kind::Text;
            a.text = *run.text;
            a.face = run.font;
            a.look = look;
            a.owner = run.original ? run.original : c.text;
            a.digitsOnly = run.digitsAhead;
            a.fleeting = run.fleeting;
            if (run.fleeting) {
                // Room for the longest of its numbers, so putting one together never grows a buffer.
                fleetingWidth = std::max(fleetingWidth, look.size * 6 + 2 * look.outline + 8);
                fleetingHeight = std::max(fleetingHeight, look.size * 2 + 2 * look.outline);
            }
            // An empty label's digits at each size its bounce passes through as well (a price popping in
            // with its button as a round starts): a set of glyphs is made in a millisecond or two, and a
            // bounce passes through a size or two of its own.
            a.outlineInk = Ink(run.outlineColor);
            a.shadowInk = Ink(run.shadowColor);
        } else if (c.kind == DrawCommand::Kind::Sprite && c.sprite) {
            const SDL_FRect box = m.Box(c);
            if (box.w <= 0 || box.h <= 0) continue;
            if (c.pose && !(c.sliced && c.sprite->sliced())) {
                // A pose is drawn from the picture at rest, scaled as it is drawn (by the processor for a
                // software renderer: that picture's pixels are read ahead, and the texture the poses go
                // through made large enough); a GPU scales it as it draws.
                if (!cpu) continue;
                for (auto at = ahead.rbegin(); at != ahead.rend(); ++at)
                    if (at->kind == Ahead::Kind::Sprite && at->command.sprite == c.sprite) {
                        at->pixels = true;
                        break;
                    }
                poseWidth = std::max(poseWidth, static_cast<int>(std::ceil(box.w)) + 2);
                poseHeight = std::max(poseHeight, static_cast<int>(std::ceil(box.h)) + 2);
                continue;
            }
            a.kind = Ahead::Kind::Sprite;
            a.command = c;
            a.command.color = colour;
            a.mapping = m;
            if (c.sliced && c.sprite->sliced()) {
                const Vector2 source = SlicedSource(c, m);
                a.width = source.x;
                a.height = source.y;
            } else {
                a.width = box.w;
                a.height = box.h;
            }
            spriteTextures->Prepare(c.sprite->name, a.width, a.height);
        } else {
            continue;
        }
        ahead.push_back(std::move(a));
    }
    if (fleetingWidth > 0) {
        if (!cpu) {
            fleetingTextures->Reserve(fleetingWidth, fleetingHeight);
        } else {
            // A software renderer puts a fleeting number together in buffers of its own and tints it
            // into the texture its turned pictures go through.
            cpu->ReserveFleeting(fleetingWidth, fleetingHeight);
            poseWidth = std::max(poseWidth, fleetingWidth);
            poseHeight = std::max(poseHeight, fleetingHeight);
        }
    }
    if (cpu && poseWidth > 0) cpu->ReserveTurns(poseWidth, poseHeight);
}

void SdlRenderer::PrepareSome() {
    if (aheadNext >= ahead.size()) {
        if (!ahead.empty()) {
            ahead.clear();
            aheadNext = 0;
        }
        return;
    }
    // A few milliseconds a frame: the splash, then the title screen, go on smoothly meanwhile.
    const Uint64 start = SDL_GetPerformanceCounter();
    const Uint64 budget = SDL_GetPerformanceFrequency() * 3 / 1000;
    while (aheadNext < ahead.size() && SDL_GetPerformanceCounter() - start < budget) {
        Ahead& a = ahead[aheadNext++];
        if (a.kind == Ahead::Kind::Text) {
            const TextLook& k = a.look;
            SdlTextTextures::Entry* e = nullptr;
            if (a.digitsOnly) {
                textTextures->PrepareDigits(a.face, k.size, k.outline);
                // Its own textures as wide as its box, where a number is put together.
                if (!a.fleeting)
                    e = textTextures->PrepareNumber(a.face, k.size, k.outline, k.shadow, a.owner,
                                                    std::min(2048, static_cast<int>(std::ceil(k.box.w))));
            } else {
                e = textTextures->Get(a.text, a.face, k.size, k.outline, k.h, k.wrap, k.shadow, a.owner);
            }
            if (e && cpu)
                SdlSoftwareDrawing::PrepareText(*textTextures, *e, a.ink, a.outlineInk, a.shadowInk,
                                                k.shadow);
            continue;
        }
        const DrawCommand& c = a.command;
        SdlSpriteTextures::Picture* p = spriteTextures->Ready(c.sprite->name, a.width, a.height);
        if (!p) {
            // Not rasterised yet: looked at again in the next frame, for as long as the worker has it.
            if (spriteTextures->Pending(c.sprite->name, a.width, a.height) && a.tries++ < waitFrames)
                later.push_back(std::move(a));
            continue;
        }
        // An accelerated renderer tints, turns and slices as it draws: the picture is all it needs.
        if (!cpu) continue;
        bool inked = false;
        if (c.sliced && c.sprite->sliced()) {
            float x0 = 0, y0 = 0;
            const SdlSliceCut cut = CutOf(c, a.mapping, *p, a.mapping.Box(c), x0, y0);
            // A pose of a bounce is put together when drawn, in a texture kept for poses.
            if (c.pose)
                spriteTextures->ReservePoses(*p, cut.width(), cut.height());
            else
                spriteTextures->SlicedTexture(*p, cut, a.ink, inked, true);
        } else {
            spriteTextures->TextureFor(*p, c.flipX && c.rotation == 0, c.flipY && c.rotation == 0, a.ink,
                                       inked);
            if (a.pixels) spriteTextures->PixelsOf(*p);
        }
    }
    if (aheadNext >= ahead.size()) {
        ahead.clear();
        aheadNext = 0;
        if (cpu) spriteTextures->MakeReservedPoses();
    }
    for (Ahead& a : later) ahead.push_back(std::move(a));
    later.clear();
}

bool SdlRenderer::Covers(const DrawCommand& c, const Mapping& m) {
    if (c.color.a < 1 || c.rotation != 0) return false;
    SDL_FRect box = m.Box(c);
    if (c.kind == DrawCommand::Kind::Rect) return Contains(PixelsOf(box), m.clip);
    if (c.kind != DrawCommand::Kind::Sprite || !c.sprite || c.sliced) return false;
    // The cheap test first: only a picture as large as the view may be one.
    if (!Contains(PixelsOf(box), m.clip) && !Contains(PixelsOf(Snapped(box, box.w, box.h)), m.clip))
        return false;
    const auto& p = spriteTextures->Get(c.sprite->name, box.w, box.h);
    return p.texture && p.opaque && Contains(PixelsOf(Placed(p, box)), m.clip);
}

void SdlRenderer::PrepareUnder(const DrawCommand& c, const Mapping& m) {
    if (c.kind != DrawCommand::Kind::Sprite || !c.sprite || c.color.a <= 0) return;
    if (c.sliced && c.sprite->sliced())
        spriteTextures->Prepare(c.sprite->name, SlicedSource(c, m).x, SlicedSource(c, m).y);
    else
        spriteTextures->Prepare(c.sprite->name, c.size.x * m.pixelsPerUnit, c.size.y * m.pixelsPerUnit);
}

void SdlRenderer::DrawSprite(const DrawCommand& c, const Mapping& m) {
    if (!c.sprite || c.color.a <= 0) return;
    SDL_FRect box = m.Box(c);
    if (box.w <= 0 || box.h <= 0) return;
    if (c.sliced && c.sprite->sliced()) {
        const Vector2 source = SlicedSource(c, m);
        const float w = source.x, h = source.y;
        auto& p = spriteTextures->Get(c.sprite->name, w, h, true, !c.seldom);
        if (p.texture || p.released) DrawSliced(c, m, p, box);
        return;
    }
    auto& p = spriteTextures->Get(c.sprite->name, box.w, box.h, false, !c.seldom);
    if (!p.texture) return;
    const SDL_FRect at = Placed(p, box);
    // Turned about the command's pivot, wherever the picture was placed in its box.
    const SDL_FPoint centre{box.x + c.pivot.x * box.w - at.x, box.y + (1 - c.pivot.y) * box.h - at.y};
    if (cpu) {
        cpu->DrawPicture(*spriteTextures, p, at, -c.rotation, centre, c.flipX, c.flipY, c.color);
        return;
    }
    // A GPU tints, fades, flips, turns and scales as it copies.
    const bool turned = c.rotation != 0;
    const bool scaled = at.w != static_cast<float>(p.width) || at.h != static_cast<float>(p.height);
    SdlTint::Apply(p.texture, c.color);
    SDL_SetTextureBlendMode(p.texture, p.opaque && c.color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (turned || scaled) Smooth(p.texture);
    const int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
    if (!turned && flip == 0)
        SDL_RenderCopyF(renderer, p.texture, nullptr, &at);
    else
        SDL_RenderCopyExF(renderer, p.texture, nullptr, &at, -c.rotation, &centre,
                          static_cast<SDL_RendererFlip>(flip));
}

Vector2 SdlRenderer::SlicedSource(const DrawCommand& c, const Mapping& m) {
    // A UI picture at its canvas's own scale, whatever a bounce or a pulse makes of its box: the
    // borders are stretched that little when it is put together, and one picture serves every pose.
    const float reference = m.view.height / Camera::referenceHeight;  // output pixels per reference pixel
    auto factor = [&](float scale) {
        const float f = scale * m.pixelsPerUnit;
        return std::fabs(f / reference - 1) < 0.12f ? reference : f;
    };
    return {c.sprite->size.x * factor(c.sliceScale.x), c.sprite->size.y * factor(c.sliceScale.y)};
}

SdlSliceCut SdlRenderer::CutOf(const DrawCommand& c, const Mapping& m, const SdlSpriteTextures::Picture& p,
                               const SDL_FRect& box, float& x, float& y) {
    const Sprite& s = *c.sprite;
    // Source borders in texture pixels, destination borders in output pixels (kept at the sprite's size,
    // shrunk together when the box is smaller than the two borders).
    float sl = s.borderLeft * p.width, sr = s.borderRight * p.width;
    float st = s.borderTop * p.height, sb = s.borderBottom * p.height;
    float dl = s.borderLeft * s.size.x * c.sliceScale.x * m.pixelsPerUnit;
    float dr = s.borderRight * s.size.x * c.sliceScale.x * m.pixelsPerUnit;
    float dt = s.borderTop * s.size.y * c.sliceScale.y * m.pixelsPerUnit;
    float db = s.borderBottom * s.size.y * c.sliceScale.y * m.pixelsPerUnit;
    if (dl + dr > box.w && dl + dr > 0) {
        float k = box.w / (dl + dr);
        dl *= k;
        dr *= k;
    }
    if (dt + db > box.h && dt + db > 0) {
        float k = box.h / (dt + db);
        dt *= k;
        db *= k;
    }
    const float sx[4] = {0, sl, p.width - sr, static_cast<float>(p.width)};
    const float sy[4] = {0, st, p.height - sb, static_cast<float>(p.height)};
    // Whole pixels, so the nine pieces meet without a seam between them, and cut by the box's size alone:
    // the buttons of one size everywhere share one picture.
    const float w = std::round(box.w), h = std::round(box.h);
    const float dx[4] = {0, std::round(dl), std::round(w - dr), w};
    const float dy[4] = {0, std::round(dt), std::round(h - db), h};
    SdlSliceCut cut;
    for (int i = 0; i < 4; ++i) {
        cut.sourceX[i] = static_cast<int>(std::lround(sx[i]));
        cut.sourceY[i] = static_cast<int>(std::lround(sy[i]));
        cut.x[i] = static_cast<int>(dx[i]);
        cut.y[i] = static_cast<int>(dy[i]);
    }
    x = std::round(box.x);
    y = std::round(box.y);
    return cut;
}

void SdlRenderer::DrawSliced(const DrawCommand& c, const Mapping& m, SdlSpriteTextures::Picture& p,
                             const SDL_FRect& box) {
    float x0 = 0, y0 = 0;
    const SdlSliceCut cut = CutOf(c, m, p, box, x0, y0);
    if (cpu)
        cpu->DrawSliced(*spriteTextures, p, cut, x0, y0, c.color);
    else if (p.texture)
        DrawSlicedGeometry(p, cut, x0, y0, c.color);
}

void SdlRenderer::DrawSlicedGeometry(SdlSpriteTextures::Picture& p, const SdlSliceCut& cut, float x0,
                                     float y0, Color colour) {
    // The corners of the three-by-three pieces, each piece two triangles; a piece of no size is left out.
    const SDL_Color ink{Byte(colour.r), Byte(colour.g), Byte(colour.b), Byte(colour.a)};
    std::array<SDL_Vertex, 16> corners{};
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            corners[static_cast<std::size_t>(row * 4 + col)] = {
                {x0 + static_cast<float>(cut.x[col]), y0 + static_cast<float>(cut.y[row])},
                ink,
                {static_cast<float>(cut.sourceX[col]) / static_cast<float>(p.width),
                 static_cast<float>(cut.sourceY[row]) / static_cast<float>(p.height)}};
    std::array<int, 54> pieces{};
    int count = 0;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (cut.x[col + 1] <= cut.x[col] || cut.y[row + 1] <= cut.y[row] ||
                cut.sourceX[col + 1] <= cut.sourceX[col] || cut.sourceY[row + 1] <= cut.sourceY[row])
                continue;
            const int topLeft = row * 4 + col;
            for (int corner : {topLeft, topLeft + 1, topLeft + 5, topLeft, topLeft + 5, topLeft + 4})
                pieces[static_cast<std::size_t>(count++)] = corner;
        }
    if (count == 0) return;
    // The middle and the edges are stretched: sampled smoothly, as the software renderer stretches them.
    Smooth(p.texture);
    SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, p.texture, corners.data(), static_cast<int>(corners.size()), pieces.data(),
                       count);
}

void SdlRenderer::Fill(const SDL_FRect& box, Color c) {
    if (dot) {
        SdlTint::Apply(dot, c);
        SDL_RenderCopyF(renderer, dot, nullptr, &box);
        return;
    }
    // An opaque fill is written, not blended: a software renderer blends pixel by pixel.
    SDL_SetRenderDrawBlendMode(renderer, c.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
    SDL_RenderFillRectF(renderer, &box);
}

void SdlRenderer::DrawRect(const DrawCommand& c, const Mapping& m) {
    if (c.color.a <= 0) return;
    SDL_FRect box = m.Box(c);
    if (c.rotation != 0) {
        // Turned about the pivot: two triangles.
        SDL_FPoint at = m.ToScreen(c.position);
        float rad = -c.rotation * 3.14159265f / 180.0f, cs = std::cos(rad), sn = std::sin(rad);
        SDL_Color col{Byte(c.color.r), Byte(c.color.g), Byte(c.color.b), Byte(c.color.a)};
        SDL_Vertex v[4];
        const float xs[4] = {box.x, box.x + box.w, box.x + box.w, box.x};
        const float ys[4] = {box.y, box.y, box.y + box.h, box.y + box.h};
        for (int i = 0; i < 4; ++i) {
            float dx = xs[i] - at.x, dy = ys[i] - at.y;
            v[i] = {{at.x + dx * cs - dy * sn, at.y + dx * sn + dy * cs}, col, {0.5f, 0.5f}};
        }
        const int triangles[6] = {0, 1, 2, 0, 2, 3};
        if (!dot)
            SDL_SetRenderDrawBlendMode(renderer, c.color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer, dot, v, 4, triangles, 6);
        return;
    }
    Fill(box, c.color);
}

void SdlRenderer::DrawText(const DrawCommand& c, const Mapping& m) {
    const TextRun* run = c.text;
    if (!run || !run->text || run->text->empty() || c.color.a <= 0) return;
    const TextLook look = LookOf(c, m);
    if (run->fleeting && DrawFleeting(c, look)) return;
    const int size = look.size, outline = look.outline, h = look.h, wrap = look.wrap;
    const bool shadow = look.shadow;
    const float perRef = look.perRef;
    // The run is the label's own: a label showing numbers keeps textures of its own for them.
    SdlTextTextures::Entry* e = textTextures->Get(*run->text, run->font, size, outline, h, wrap, shadow, run);
    if (!e) return;
    const SDL_FPoint corner = Aligned(look, e->fill.width, e->fill.height);
    const float x = corner.x, y = corner.y;
    SdlTextTextures::Texture& outlined = e->outlined.texture ? e->outlined : e->fill;
    float grow = e->outlined.texture ? static_cast<float>(outline) : 0;
    if (shadow)
        DrawTextLayer(outlined, run->shadowColor, x - grow + std::round(run->shadowOffset.x * perRef),
                      y - grow - std::round(run->shadowOffset.y * perRef));
    if (e->outlined.texture) DrawTextLayer(e->outlined, run->outlineColor, x - grow, y - grow);
    DrawTextLayer(e->fill, c.color, x, y);
}

void SdlRenderer::DrawTextLayer(SdlTextTextures::Texture& t, Color colour, float x, float y) {
    if (cpu) {
        cpu->DrawTextLayer(*textTextures, t, colour, x, y);
        return;
    }
    CopyTinted(t.texture, t.width, t.height, x, y, colour);
}

void SdlRenderer::CopyTinted(SDL_Texture* texture, int width, int height, float x, float y, Color colour) {
    // A texture may be wider than its text (a label's own, kept for longer numbers): only the text is copied.
    SdlTint::Apply(texture, colour);
    const SDL_Rect src{0, 0, width, height};
    const SDL_FRect dst{x, y, static_cast<float>(width), static_cast<float>(height)};
    SDL_RenderCopyF(renderer, texture, &src, &dst);
}

bool SdlRenderer::DrawFleeting(const DrawCommand& c, const TextLook& look) {
    const TextRun& run = *c.text;
    if (!SdlGlyphSet::Writes(*run.text)) return false;
    SdlFleetingNumber n;
    n.text = *run.text;
    n.fill = textTextures->GlyphsFor(run.font, look.size, 0);
    n.outline = look.outline > 0 ? textTextures->GlyphsFor(run.font, look.size, look.outline) : nullptr;
    int w = 0, h = 0;
    if (!n.fill || (look.outline > 0 && !n.outline) || !n.fill->Measure(n.text, w, h)) return false;
    const SDL_FPoint corner = Aligned(look, w, h);
    n.x = static_cast<int>(corner.x);
    n.y = static_cast<int>(corner.y);
    // As any label: the shadow (of the outline, when there is one) under the outline under the fill.
    const int grow = n.outline ? look.outline : 0;
    n.outlineX = n.x - grow;
    n.outlineY = n.y - grow;
    n.shadow = look.shadow;
    n.shadowX = n.outlineX + static_cast<int>(std::round(run.shadowOffset.x * look.perRef));
    n.shadowY = n.outlineY - static_cast<int>(std::round(run.shadowOffset.y * look.perRef));
    n.fillColor = c.color;
    n.outlineColor = run.outlineColor;
    n.shadowColor = run.shadowColor;
    if (cpu) return cpu->DrawFleeting(n);
    // A GPU draws it from textures holding it, tinted as it copies them.
    const SdlFleetingTextures::Held* held = fleetingTextures->For(n.text, *n.fill, n.outline);
    if (!held) return false;
    SDL_Texture* under = n.outline ? held->outline : held->fill;
    const int uw = n.outline ? held->outlineWidth : held->fillWidth,
              uh = n.outline ? held->outlineHeight : held->fillHeight;
    const auto at = [](int v) { return static_cast<float>(v); };
    if (n.shadow) CopyTinted(under, uw, uh, at(n.shadowX), at(n.shadowY), n.shadowColor);
    if (n.outline) CopyTinted(held->outline, uw, uh, at(n.outlineX), at(n.outlineY), n.outlineColor);
    CopyTinted(held->fill, held->fillWidth, held->fillHeight, at(n.x), at(n.y), n.fillColor);
    return true;
}

SDL_FPoint SdlRenderer::Aligned(const TextLook& look, int width, int height) {
    const SDL_FRect& box = look.box;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float x = look.h == 0 ? box.x : look.h == 1 ? box.x + (box.w - w) * 0.5f : box.x + box.w - w;
    const float y = look.v == 0 ? box.y : look.v == 1 ? box.y + (box.h - h) * 0.5f : box.y + box.h - h;
    return {std::round(x), std::round(y)};
}

SdlRenderer::TextLook SdlRenderer::LookOf(const DrawCommand& c, const Mapping& m) {
    const TextRun* run = c.text;
    TextLook look;
    const float pixels =
        run->fontSize * run->pixelsToWorld * m.pixelsPerUnit;  // output pixels per reference pixel × size
    look.size = std::clamp(static_cast<int>(std::lround(pixels)), 1, 1024);
    look.perRef = run->pixelsToWorld * m.pixelsPerUnit;
    look.outline = run->outlineWidth > 0 && run->outlineColor.a > 0
                       ? std::max(1, static_cast<int>(std::lround(run->outlineWidth * look.perRef)))
                       : 0;
    const int a = static_cast<int>(run->align);
    look.h = a % 3;  // 0 left, 1 centre, 2 right
    look.v = a / 3;  // 0 upper, 1 middle, 2 lower
    look.box = m.Box(c);
    look.wrap = run->wrap ? std::max(1, static_cast<int>(look.box.w)) : 0;
    look.shadow = run->shadowColor.a > 0 && (run->shadowOffset.x != 0 || run->shadowOffset.y != 0);
    return look;
}

void SdlRenderer::Render(const DrawList& list, const Camera* camera) {
    frameProbe.DrawBegins();
    Draw(list, camera);
    frameProbe.PresentBegins();
    SDL_RenderPresent(renderer);
    if (window) frameProbe.Presented();
}

SDL_Surface* SdlRenderer::ReadPixels() {
    if (target) {
        SDL_RenderFlush(renderer);
        return SDL_ConvertSurfaceFormat(target, SDL_PIXELFORMAT_ARGB8888, 0);
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

bool SdlRenderer::Capture(Picture& picture) {
    SDL_Surface* pixels = ReadPixels();
    bool ok = SdlPictureCopy::FromSurface(pixels, picture);
    if (pixels) SDL_FreeSurface(pixels);
    return ok;
}

bool SdlRenderer::Screenshot(const DrawList& list, const Camera* camera, const std::string& path) {
    spriteTextures->FinishBackgroundWork();
    spriteTextures->SetExact(true);
    Draw(list, camera);
    spriteTextures->SetExact(false);
    SDL_Surface* pixels = ReadPixels();
    if (!pixels) {
        Log::Error("Cannot save the screenshot " + path + ": cannot read the picture: " + SDL_GetError());
        return false;
    }
    std::string error;
    bool ok = SdlPictureFile::SavePng(pixels, path, error);
    SDL_FreeSurface(pixels);
    if (!ok) Log::Error("Cannot save the screenshot " + path + ": " + error);
    // A window shows the frame it saved, so the screen and the file agree.
    if (window) SDL_RenderPresent(renderer);
    return ok;
}

}  // namespace engine
