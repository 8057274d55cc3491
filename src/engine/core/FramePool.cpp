#include "engine/core/FramePool.h"

#include <new>

namespace engine {

void* FramePool::Allocate(std::size_t size) {
    std::size_t cls = (size + Granule - 1) / Granule;
    if (cls >= ClassCount) {
        ++heapCount;
        return ::operator new(size);
    }
    if (FreeBlock* block = freeLists[cls]) {
        freeLists[cls] = block->next;
        return block;
    }
    ++heapCount;
    return ::operator new(cls * Granule);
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
}

std::uint64_t FramePool::heapAllocations() { return heapCount; }

}  // namespace engine
