#pragma once
#include <cstddef>
#include <cstdint>

#include <SDL_rect.h>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

struct DrawCommand;

// What lies under a popup's dimmer, kept as one picture while it stays the same. A popup darkens the
// whole view with a translucent cover over a round that is paused or over: a software renderer would
// draw the backdrop, the board, the display and the cover, blending every pixel of the view, each frame,
// to the same picture. Once the same commands have been drawn two frames running, their picture is read
// back and copied as it is in the frames that follow, until anything under the cover changes.
class SdlUnderlay {
  public:
    explicit SdlUnderlay(SDL_Renderer* renderer) : renderer(renderer) {}
    ~SdlUnderlay();
    SdlUnderlay(const SdlUnderlay&) = delete;
    SdlUnderlay& operator=(const SdlUnderlay&) = delete;

    // What the commands draw, as a number that changes with anything that changes their picture
    // (`extra`: whatever else does, e.g. pictures the renderer replaced).
    static std::uint64_t Key(const DrawCommand* first, std::size_t count, std::uint64_t extra);

    // Copies the kept picture into `view` when it was made from the same commands; true then.
    bool Draw(std::uint64_t key, const SDL_Rect& view);
    // After the commands were drawn into `view`: keeps their picture once they drew the same twice running.
    void Offer(std::uint64_t key, const SDL_Rect& view);

    int pictures() const { return made; }

  private:
    SDL_Renderer* renderer;
    SDL_Texture* texture = nullptr;
    std::uint32_t format = 0;
    int width = 0, height = 0;
    std::uint64_t keptKey = 0, lastKey = 0;
    bool kept = false;
    int made = 0;
};

}  // namespace engine
