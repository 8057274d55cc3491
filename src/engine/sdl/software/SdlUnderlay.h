#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include <SDL_pixels.h>
#include <SDL_rect.h>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

struct DrawCommand;
class SdlSoftwareOutput;

// What lies under a popup's dimmer, kept as one picture while it stays the same. A popup darkens the
// whole view with a translucent cover over a round that is paused or over: a software renderer would
// draw the backdrop, the board, the display and the cover, blending every pixel of the view, each frame,
// to the same picture. The cover is blended by the processor instead (SdlDimmer), the dimmed view kept in
// the same pass, and copied as it is in the frames that follow, until anything under the cover changes.
//
// The picture is kept in strips of a few hundred kilobytes, made one a frame, so no frame makes the whole
// view's worth of them: made ahead for whatever view shows (a window's game dims its view sooner or later,
// and its first popup, or the first after the window changed size, then makes none), or else while the
// same dimmed view shows again; a cover fading in or out makes none.
class SdlUnderlay {
  public:
    // `output`: where the renderer draws (a window's surface or one in memory); the kept picture is
    // copied there by the processor. `ahead`: the strips are made for every view shown, dimmed or not.
    SdlUnderlay(SDL_Renderer* renderer, SdlSoftwareOutput& output, bool ahead);
    ~SdlUnderlay();
    SdlUnderlay(const SdlUnderlay&) = delete;
    SdlUnderlay& operator=(const SdlUnderlay&) = delete;

    // What the commands draw, as a number that changes with anything that changes their picture
    // (`extra`: whatever else does, e.g. pictures the renderer replaced).
    static std::uint64_t Key(const DrawCommand* first, std::size_t count, std::uint64_t extra);

    // Once a frame, before drawing: makes one more strip for `view`, until there are enough, when made
    // ahead or while the same dimmed view shows again (`dimmed`, drawn from the commands of `key`). A
    // cover fading in or out (the splash) makes none.
    void Grow(const SDL_Rect& view, bool dimmed, std::uint64_t key);
    // Copies the kept picture into `view` when it was made from the same commands; true then.
    bool Draw(std::uint64_t key, const SDL_Rect& view);
    // What lies under the dimmer is drawn into `view`: blends the dimmer's colour over it by the processor
    // and keeps the dimmed view, when the strips are all made; false when its pixels cannot be reached that
    // way (then SDL draws the dimmer, and Keep keeps the view).
    bool Dim(std::uint64_t key, const SDL_Rect& view, SDL_Color colour);
    // The dimmed view is drawn: keeps it, when the strips are all made.
    void Keep(std::uint64_t key, const SDL_Rect& view);

    int pictures() const { return made; }
    int strips() const { return static_cast<int>(pieces.size()); }
    // The strips a view of that size is kept in.
    static int StripsFor(int width, int height);

  private:
    static int RowsPerStrip(int width);
    bool Ready(const SDL_Rect& view) const;
    void Clear();

    SDL_Renderer* renderer;
    SdlSoftwareOutput& output;
    std::vector<SDL_Texture*> pieces;  // from the top, RowsPerStrip rows each (the last one the rest)
    std::uint32_t format = 0;
    int width = 0, height = 0;  // the view the strips are for
    std::uint64_t keptKey = 0, lastKey = 0;
    bool ahead, kept = false, lastDimmed = false;
    int made = 0;
};

}  // namespace engine
