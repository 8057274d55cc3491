/*
 * Passes work between threads through a locked list, with an atomic flag that spares an idle drain
 * the lock.
 */
#include "engine/core/MainThreadQueue.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace engine {
namespace {

std::mutex mutex;
std::vector<std::function<void()>> posted;
std::atomic<bool> anything{false};

}  // namespace

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(mutex);
    posted.push_back(std::move(work));
    anything.store(true, std::memory_order_release);
}

void MainThreadQueue::Drain() {
    if (!anything.load(std::memory_order_acquire)) return;
    std::vector<std::function<void()>> now;
    {
        // Held only for the swap, since work that calls Post would otherwise deadlock.
        std::lock_guard lock(mutex);
        now.swap(posted);
        // Cleared under the lock, so a Post cannot lose its flag while its work stays queued.
        anything.store(false, std::memory_order_relaxed);
    }
    for (auto& work : now) work();  // work may post more: it runs at the next drain
}

}  // namespace engine
