#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/sdl/DeviceNodes.h"
#include "engine/sdl/SdlPictureCopy.h"
#include "engine/sdl/SdlPictureFile.h"
#include "engine/sdl/SpritePixelCache.h"

namespace engine {

// World units to output pixels for one frame.
struct SdlRenderer::Mapping {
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

namespace {
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

void Tint(SDL_Texture* t, Color c) {
    SDL_SetTextureColorMod(t, Byte(c.r), Byte(c.g), Byte(c.b));
    SDL_SetTextureAlphaMod(t, Byte(c.a));
}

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

void SetHints() {
    // Smooth scaling, or rotated and scaled sprites look jagged.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* r, SDL_Surface* t, SdlSpriteTextures::Settings sprites)
    : renderer(r),
      target(t),
      spriteTextures(std::make_unique<SdlSpriteTextures>(r, std::move(sprites))),
      textTextures(std::make_unique<SdlTextTextures>(r)) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        hasVsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        Log::Info(std::string("Renderer: ") + info.name + (hasVsync ? ", vsync" : ", no vsync"));
    }
}

SdlRenderer::~SdlRenderer() {
    // The caches' textures go before the renderer that owns them.
    spriteTextures.reset();
    textTextures.reset();
    SDL_DestroyRenderer(renderer);
    if (target) SDL_FreeSurface(target);
}

std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SDL_Window* window) {
    SetHints();
    SDL_Renderer* r = nullptr;
    const bool driverAsked = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    if (driverAsked || MayHaveGpu()) {
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (r && !driverAsked && OnSoftwareOpenGL(r)) {
            // OpenGL emulated on the processor (no GPU: a server, a virtual machine) costs several times what
            // SDL's own software renderer does for the same picture; an idle screen would keep a core busy.
            Log::Info("OpenGL runs on the processor here: drawing with the software renderer instead");
            SDL_DestroyRenderer(r);
            r = nullptr;
        }
    } else {
        Log::Info("No GPU here: drawing with the software renderer");
    }
    // The software renderer draws into the window's own pixels, not through an OpenGL texture.
    if (!r) SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        Log::Error(std::string("Cannot create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    // A window rasterises on the sprite worker and keeps the pictures on disk: sprites new to the screen
    // never hold a frame up, and the next start makes what this one drew while the splash shows.
    std::unique_ptr<SdlRenderer> out(new SdlRenderer(r, nullptr, {true, SpritePixelCache::DefaultFolder()}));
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(r, &w, &h) == 0) out->spriteTextures->PrepareRemembered(w, h);
    return out;
}

std::unique_ptr<SdlRenderer> SdlRenderer::ForSurface(int width, int height) {
    SetHints();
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
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, surface, {}));
}

void SdlRenderer::Draw(const DrawList& list, const Camera* camera) {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer, &outW, &outH);
    spriteTextures->TakeFinished();
    SDL_RenderSetClipRect(renderer, nullptr);
    Color bars = camera ? camera->barColor : Color::black();
    SDL_SetRenderDrawColor(renderer, Byte(bars.r), Byte(bars.g), Byte(bars.b), 255);
    if (!camera || outW <= 0 || outH <= 0) {
        SDL_RenderClear(renderer);
        textTextures->EndFrame();
        return;
    }
    Mapping m;
    m.view = camera->ViewportFor(static_cast<float>(outW), static_cast<float>(outH));
    m.pixelsPerUnit = m.view.height / camera->viewHeight();
    Vector3 centre = camera->transform()->position();
    m.left = centre.x - camera->viewWidth() * 0.5f;
    m.top = centre.y + camera->viewHeight() * 0.5f;
    m.clip = {static_cast<int>(std::lround(m.view.x)), static_cast<int>(std::lround(m.view.y)),
              static_cast<int>(std::lround(m.view.width)), static_cast<int>(std::lround(m.view.height))};
    // What lies under an opaque picture over the whole view (the splash card, the night backdrop) would
    // only be painted over: drawing starts at the last such cover, and the background fill goes too.
    const std::vector<DrawCommand>& items = list.items();
    size_t from = items.size();
    while (from > 0 && !Covers(items[from - 1], m)) --from;
    const bool covered = from > 0;
    if (covered) --from;
    if (!covered || m.clip.x > 0 || m.clip.y > 0 || m.clip.w < outW || m.clip.h < outH)
        SDL_RenderClear(renderer);
    if (!covered) {
        Color bg = camera->backgroundColor;
        SDL_SetRenderDrawColor(renderer, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer, &m.clip);
    }
    SDL_RenderSetClipRect(renderer, &m.clip);
    for (size_t i = 0; i < from; ++i) Prepare(items[i], m);
    for (size_t i = covered ? from : 0; i < items.size(); ++i) {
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
    SDL_RenderSetClipRect(renderer, nullptr);
    textTextures->EndFrame();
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

void SdlRenderer::Prepare(const DrawCommand& c, const Mapping& m) {
    if (c.kind != DrawCommand::Kind::Sprite || !c.sprite || c.color.a <= 0) return;
    if (c.sliced && c.sprite->sliced())
        spriteTextures->Prepare(c.sprite->name, c.sprite->size.x * c.sliceScale.x * m.pixelsPerUnit,
                                c.sprite->size.y * c.sliceScale.y * m.pixelsPerUnit);
    else
        spriteTextures->Prepare(c.sprite->name, c.size.x * m.pixelsPerUnit, c.size.y * m.pixelsPerUnit);
}

void SdlRenderer::DrawSprite(const DrawCommand& c, const Mapping& m) {
    if (!c.sprite || c.color.a <= 0) return;
    SDL_FRect box = m.Box(c);
    if (box.w <= 0 || box.h <= 0) return;
    if (c.sliced && c.sprite->sliced()) {
        float w = c.sprite->size.x * c.sliceScale.x * m.pixelsPerUnit;
        float h = c.sprite->size.y * c.sliceScale.y * m.pixelsPerUnit;
        const auto& p = spriteTextures->Get(c.sprite->name, w, h);
        if (p.texture) DrawSliced(c, m, p, box);
        return;
    }
    auto& p = spriteTextures->Get(c.sprite->name, box.w, box.h);
    if (!p.texture) return;
    SDL_FRect at = Placed(p, box);
    // A mirrored copy of the picture makes a flip a plain copy too.
    const bool turned = c.rotation != 0;
    const bool tinted = Byte(c.color.r) != 255 || Byte(c.color.g) != 255 || Byte(c.color.b) != 255;
    const bool faded = Byte(c.color.a) != 255;
    SDL_Texture* texture =
        spriteTextures->TextureFor(p, c.flipX && !turned, c.flipY && !turned, tinted, faded);
    const bool flipped = (c.flipX || c.flipY) && (turned || texture == p.texture);
    Tint(texture, c.color);
    // A software renderer blends pixel by pixel: an opaque picture drawn opaque is copied instead.
    SDL_SetTextureBlendMode(texture, p.opaque && c.color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (!turned && !flipped) {
        // The plain copy: SDL's rotating copy works through temporary pictures even for no turn at all.
        SDL_RenderCopyF(renderer, texture, nullptr, &at);
        return;
    }
    // Turned about the command's pivot, wherever the picture was placed in its box.
    SDL_FPoint centre{box.x + c.pivot.x * box.w - at.x, box.y + (1 - c.pivot.y) * box.h - at.y};
    int flip = flipped ? (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0) : 0;
    SDL_RenderCopyExF(renderer, texture, nullptr, &at, -c.rotation, &centre,
                      static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::DrawSliced(const DrawCommand& c, const Mapping& m, const SdlSpriteTextures::Picture& p,
                             const SDL_FRect& box) {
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
    // Whole pixels, so the nine pieces meet without a seam between them.
    const float dx[4] = {std::round(box.x), std::round(box.x + dl), std::round(box.x + box.w - dr),
                         std::round(box.x + box.w)};
    const float dy[4] = {std::round(box.y), std::round(box.y + dt), std::round(box.y + box.h - db),
                         std::round(box.y + box.h)};
    Tint(p.texture, c.color);
    SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            SDL_Rect src{static_cast<int>(std::lround(sx[col])), static_cast<int>(std::lround(sy[row])),
                         static_cast<int>(std::lround(sx[col + 1] - sx[col])),
                         static_cast<int>(std::lround(sy[row + 1] - sy[row]))};
            SDL_FRect dst{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
            SDL_RenderCopyF(renderer, p.texture, &src, &dst);
        }
}

void SdlRenderer::DrawRect(const DrawCommand& c, const Mapping& m) {
    if (c.color.a <= 0) return;
    SDL_FRect box = m.Box(c);
    // An opaque fill is written, not blended: a software renderer blends pixel by pixel.
    SDL_SetRenderDrawBlendMode(renderer, c.color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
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
            v[i] = {{at.x + dx * cs - dy * sn, at.y + dx * sn + dy * cs}, col, {0, 0}};
        }
        const int triangles[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer, nullptr, v, 4, triangles, 6);
        return;
    }
    SDL_SetRenderDrawColor(renderer, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b), Byte(c.color.a));
    SDL_RenderFillRectF(renderer, &box);
}

void SdlRenderer::DrawText(const DrawCommand& c, const Mapping& m) {
    const TextRun* run = c.text;
    if (!run || !run->text || run->text->empty() || c.color.a <= 0) return;
    float pixels =
        run->fontSize * run->pixelsToWorld * m.pixelsPerUnit;  // output pixels per reference pixel × size
    int size = std::clamp(static_cast<int>(std::lround(pixels)), 1, 1024);
    float perRef = run->pixelsToWorld * m.pixelsPerUnit;
    int outline = run->outlineWidth > 0 && run->outlineColor.a > 0
                      ? std::max(1, static_cast<int>(std::lround(run->outlineWidth * perRef)))
                      : 0;
    int a = static_cast<int>(run->align);
    int h = a % 3, v = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    SDL_FRect box = m.Box(c);
    int wrap = run->wrap ? std::max(1, static_cast<int>(box.w)) : 0;
    const bool shadow = run->shadowColor.a > 0 && (run->shadowOffset.x != 0 || run->shadowOffset.y != 0);
    const SdlTextTextures::Entry* e =
        textTextures->Get(*run->text, run->font, size, outline, h, wrap, shadow);
    if (!e) return;
    float w = static_cast<float>(e->fill.width), ht = static_cast<float>(e->fill.height);
    float x = h == 0 ? box.x : h == 1 ? box.x + (box.w - w) * 0.5f : box.x + box.w - w;
    float y = v == 0 ? box.y : v == 1 ? box.y + (box.h - ht) * 0.5f : box.y + box.h - ht;
    x = std::round(x);
    y = std::round(y);
    const SdlTextTextures::Texture& outlined = e->outlined.texture ? e->outlined : e->fill;
    float grow = e->outlined.texture ? static_cast<float>(outline) : 0;
    if (shadow) {
        SDL_FRect d{x - grow + std::round(run->shadowOffset.x * perRef),
                    y - grow - std::round(run->shadowOffset.y * perRef), static_cast<float>(outlined.width),
                    static_cast<float>(outlined.height)};
        SDL_Texture* t = e->shadow.texture ? e->shadow.texture : outlined.texture;
        Tint(t, run->shadowColor);
        SDL_RenderCopyF(renderer, t, nullptr, &d);
    }
    if (e->outlined.texture) {
        SDL_FRect d{x - grow, y - grow, static_cast<float>(outlined.width),
                    static_cast<float>(outlined.height)};
        Tint(e->outlined.texture, run->outlineColor);
        SDL_RenderCopyF(renderer, e->outlined.texture, nullptr, &d);
    }
    SDL_FRect d{x, y, w, ht};
    Tint(e->fill.texture, c.color);
    SDL_RenderCopyF(renderer, e->fill.texture, nullptr, &d);
}

void SdlRenderer::Render(const DrawList& list, const Camera* camera) {
    Draw(list, camera);
    SDL_RenderPresent(renderer);
    if (!target) frameProbe.Presented();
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
    if (!target) SDL_RenderPresent(renderer);
    return ok;
}

}  // namespace engine
