#pragma once
#include <cstddef>
#include <cstdint>

namespace engine {

// Recycles the memory of coroutine frames: blocks are kept in free lists by size class, so starting
// routines during play touches the heap only until the pool is warm. Single-threaded, like the game.
class FramePool {
public:
    static void* Allocate(std::size_t size);
    static void Release(void* block, std::size_t size);

    // Blocks taken from the heap so far (a test or benchmark reads it to see the pool is warm).
    static std::uint64_t heapAllocations();

private:
    static constexpr std::size_t Granule = 64;
    static constexpr std::size_t ClassCount = 32;  // frames up to 2 KiB are pooled
    struct FreeBlock {
        FreeBlock* next;
    };
    static inline FreeBlock* freeLists[ClassCount] = {};
    static inline std::uint64_t heapCount = 0;
};

}  // namespace engine
