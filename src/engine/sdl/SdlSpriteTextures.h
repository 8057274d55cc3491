#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Textures of the SVG sprites, rasterised by SDL_image at the size the window shows them. A texture is
// kept while the size drawn stays within a band around the size it was made at (the GPU scales it
// smoothly); when the window's scale moves the need out of that band it is rasterised again.
class SdlSpriteTextures {
  public:
    struct Picture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;  // pixels of the texture
        bool opaque = false;        // no transparent pixel: drawn untinted it needs no blending
        // Mirrored copies (left-right, upside down, both), made when first drawn so, from the pixels a
        // small picture keeps.
        SDL_Texture* mirrored[3] = {};
        std::vector<std::uint32_t> pixels;  // ARGB, rows of `width`; empty for large pictures
    };

    explicit SdlSpriteTextures(SDL_Renderer* renderer) : renderer(renderer) {}
    ~SdlSpriteTextures();
    SdlSpriteTextures(const SdlSpriteTextures&) = delete;
    SdlSpriteTextures& operator=(const SdlSpriteTextures&) = delete;

    // The sprite's texture for drawing at about width × height pixels; a null texture when the asset
    // cannot be read (said once in the log).
    Picture& Get(const std::string& name, float width, float height);
    // The picture's texture mirrored as asked; the picture's own when not mirrored, or when the picture
    // is too large to keep its pixels (it is then drawn flipped by SDL).
    SDL_Texture* Mirrored(Picture& picture, bool flipX, bool flipY);
    int rasterisations() const { return rasterised; }

    // Whether a texture asked at `have` pixels serves a draw `need` pixels long (each side alike).
    static bool Serves(int have, float need);

  private:
    struct Entry {
        Picture picture;
        int askedWidth = 0, askedHeight = 0;  // the size asked of the rasteriser (it keeps the SVG's shape)
        bool failed = false;
    };
    bool Rasterise(const std::string& name, int width, int height, Entry& entry);
    static void Free(Picture& picture);

    SDL_Renderer* renderer;
    std::unordered_map<std::string, Entry> entries;
    int rasterised = 0;
};

}  // namespace engine
