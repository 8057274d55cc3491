#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

struct SDL_Texture;

namespace engine {

// Memory made ahead for a moment that comes seldom (a popup's pictures and texts, made behind the splash
// and first drawn minutes later as the round ends) can be slow to use again: a virtual machine's host or a
// phone reclaims or compresses what a program leaves idle, and the frame that first draws it waits while
// it comes back. Such memory is touched a share at a time, a byte a page read and written back unchanged,
// so none of it sits idle for more than a second or so.
//
// Each frame the owners offer their memory, in the same order every frame, between BeginFrame and
// EndFrame; the pages of the frame's share are touched as they are offered, and the next frame's share
// follows on, from the start again once all has had its turn. Walking every picture each frame would cost
// more than touching the share does (each is a cache miss): a part that offered memory wholly outside the
// share is passed over with what it offered last time.
class SdlPageToucher {
  public:
    static constexpr std::size_t PageBytes = 4096;
    static constexpr std::size_t unknown = static_cast<std::size_t>(-1);  // not offered yet

    explicit SdlPageToucher(std::size_t pagesPerFrame) : share(pagesPerFrame * PageBytes) {}

    void BeginFrame() {
        offered = 0;
        pagesTouched = 0;
    }
    void Memory(void* at, std::size_t bytes);
    template <class T>
    void Memory(std::vector<T>& v) {
        Memory(v.data(), v.size() * sizeof(T));
    }
    // A software renderer's streaming texture of width × height four-byte pixels; any other is passed over
    // (its pixels cannot be reached).
    void Texture(SDL_Texture* texture, int width, int height);
    void EndFrame();
    // Offers what `offer` does, unless what it offered last time (`last`, kept by its owner, `unknown`
    // at first) lies wholly outside this frame's share: then it is counted again without being walked.
    template <class Offering>
    void Part(std::size_t& last, Offering&& offer) {
        // A part that offered nothing is still walked once a round, as its place comes.
        if (last != unknown &&
            (offered + std::max<std::size_t>(last, 1) <= next || offered >= next + share)) {
            offered += last;
            return;
        }
        const std::size_t before = offered;
        offer();
        last = offered - before;
    }

    // Pages touched this frame, and bytes offered in all.
    std::size_t touched() const { return pagesTouched; }
    std::size_t bytesOffered() const { return offered; }

  private:
    // The part of `bytes` at `offered` that falls in this frame's share, as offsets into it; false when none.
    bool InShare(std::size_t bytes, std::size_t& from, std::size_t& to) const;
    void Touch(void* at, std::size_t from, std::size_t to);

    std::size_t share;
    std::size_t next = 0;     // where this frame's share starts, in the bytes offered in a frame
    std::size_t offered = 0;  // bytes offered so far this frame
    std::size_t pagesTouched = 0;
};

}  // namespace engine
