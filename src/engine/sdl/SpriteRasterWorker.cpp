/*
 * With threads, a job passes from `queue` through `current` to `done` under one mutex, which is
 * let go while the pixels are made, so other calls need not wait for the rasteriser. `wake` tells
 * the worker of work, room or the end; `progress` tells MakeNow and Finish that a job is over.
 * `doneCount` follows the size of `done`, so HasDone needs no lock. Without threads, TakeDone and
 * Finish make the queued jobs through MakeQueued.
 */
#include "engine/sdl/SpriteRasterWorker.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <utility>

#include "engine/app/Platform.h"

namespace engine {

SpriteRasterWorker::SpriteRasterWorker(std::string cacheFolder) : pixelCache(std::move(cacheFolder)) {
    if constexpr (Platform::threads) thread = std::thread([this] { Run(); });
}

SpriteRasterWorker::~SpriteRasterWorker() {
    {
        std::lock_guard<std::mutex> hold(lock);
        // Set under the lock, so the worker cannot miss it between testing its wait condition and
        // going to sleep.
        stopping = true;
        queue.clear();
    }
    wake.notify_all();
    if (thread.joinable()) thread.join();
}

void SpriteRasterWorker::Queue(Job job) {
    {
        std::lock_guard<std::mutex> hold(lock);
        queue.push_back(std::move(job));
    }
    wake.notify_one();
}

void SpriteRasterWorker::TakeDone(std::vector<Done>& out) {
    if constexpr (!Platform::threads) MakeQueued(sliceSeconds);
    {
        std::lock_guard<std::mutex> hold(lock);
        for (Done& d : done) out.push_back(std::move(d));
        done.clear();
        doneBytes = 0;
        doneCount.store(0, std::memory_order_release);
    }
    wake.notify_one();  // room again for what it holds back
}

SpriteRasterWorker::Done SpriteRasterWorker::MakeNow(const Job& job) {
    std::unique_lock<std::mutex> hold(lock);
    auto queued = std::find_if(queue.begin(), queue.end(), [&](const Job& j) { return Same(j, job); });
    if (queued != queue.end()) queue.erase(queued);
    // The worker may have begun its next job before this thread gets the lock back, so a different
    // `current` ends the wait as well as an idle worker does.
    progress.wait(hold, [&] { return !busy || !Same(current, job); });
    for (auto it = done.begin(); it != done.end(); ++it)
        if (Same(it->job, job)) {
            Done d = std::move(*it);
            done.erase(it);
            // MakeQueued adds nothing to `doneBytes`, so the amount is capped to keep the unsigned
            // count from wrapping below 0.
            doneBytes -= std::min(doneBytes, d.result.pixels.pixels.size() * sizeof(std::uint32_t));
            doneCount.store(static_cast<int>(done.size()), std::memory_order_release);
            return d;
        }
    hold.unlock();
    return {job, SpriteRaster::Make(job.name, job.path, job.width, job.height, &pixelCache)};
}

void SpriteRasterWorker::Finish() {
    if constexpr (!Platform::threads) {
        MakeQueued(-1);
        return;
    }
    std::unique_lock<std::mutex> hold(lock);
    finishing = true;  // nothing is taken while this waits: the worker must not hold back
    wake.notify_one();
    progress.wait(hold, [&] { return queue.empty() && !busy; });
    finishing = false;
}

void SpriteRasterWorker::MakeQueued(double seconds) {
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    // The clock is read only between jobs: with 0.003 s to spend, a first job of 0.010 s is still
    // completed.
    do {
        if (queue.empty()) return;
        Job job = std::move(queue.front());
        queue.pop_front();
        SpriteRaster::Result result =
            SpriteRaster::Make(job.name, job.path, job.width, job.height, &pixelCache);
        done.push_back({std::move(job), std::move(result)});
        doneCount.store(static_cast<int>(done.size()), std::memory_order_release);
    } while (seconds < 0 || Clock::now() < until);
}

void SpriteRasterWorker::Run() {
    std::unique_lock<std::mutex> hold(lock);
    for (;;) {
        // Pictures made and not taken yet are held to a few megabytes: a start that asks for hundreds
        // (behind the splash) does not pile them all up in memory before the main thread uploads them.
        wake.wait(hold,
                  [&] { return stopping || (!queue.empty() && (doneBytes < heldAtMost || finishing)); });
        if (stopping) break;
        current = std::move(queue.front());
        queue.pop_front();
        busy = true;
        hold.unlock();
        SpriteRaster::Result result =
            SpriteRaster::Make(current.name, current.path, current.width, current.height, &pixelCache);
        hold.lock();
        // Counted before the move empties `result`. The limit is tested before a job starts, so
        // one picture can pass it: two of 540 × 960 hold 4,147,200 bytes, under 4,194,304, so a
        // third is begun.
        doneBytes += result.pixels.pixels.size() * sizeof(std::uint32_t);
        done.push_back({current, std::move(result)});
        doneCount.store(static_cast<int>(done.size()), std::memory_order_release);
        // Cleared in the same hold of the lock as the push, so a waiting MakeNow finds its job in
        // `done`.
        busy = false;
        progress.notify_all();
    }
    hold.unlock();
    SDL_TLSCleanup();  // SDL keeps its error text per thread, and frees it only for threads it made
}

}  // namespace engine
