#include "engine/core/FramePool.h"

#include <new>

// Under AddressSanitizer a block waiting in a free list is poisoned past its link, so touching a
// routine's frame after it ended is reported as it would be with the heap (the link stays readable, so
// the leak checker still finds the blocks).
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define ICEBERRY_POISON(block, size) ASAN_POISON_MEMORY_REGION(block, size)
#define ICEBERRY_UNPOISON(block, size) ASAN_UNPOISON_MEMORY_REGION(block, size)
#else
#define ICEBERRY_POISON(block, size) ((void)(block), (void)(size))
#define ICEBERRY_UNPOISON(block, size) ((void)(block), (void)(size))
#endif

namespace engine {

void* FramePool::Allocate(std::size_t size) {
    std::size_t cls = (size + Granule - 1) / Granule;
    if (cls >= ClassCount) {
        ++heapCount;
        return ::operator new(size);
    }
    if (FreeBlock* block = freeLists[cls]) {
        ICEBERRY_UNPOISON(block + 1, cls * Granule - sizeof(FreeBlock));
        freeLists[cls] = block->next;
        return block;
    }
    ++heapCount;
    return ::operator new(cls* Granule);
}

void FramePool::Release(void* block, std::size_t size) {
    if (!block) return;
    std::size_t cls = (size + Granule - 1) / Granule;
    if (cls >= ClassCount) {
        ::operator delete(block);
        return;
    }
    auto* free = static_cast<FreeBlock*>(block);
    free->next = freeLists[cls];
    freeLists[cls] = free;
    ICEBERRY_POISON(free + 1, cls * Granule - sizeof(FreeBlock));
}

std::uint64_t FramePool::heapAllocations() {
    return heapCount;
}

}  // namespace engine
