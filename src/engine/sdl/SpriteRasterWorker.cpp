/*
 * Runs SpriteRaster::Make on a second thread. Jobs pass from queue to current and on to done under
 * one mutex; doneCount mirrors the size of done, so HasDone needs no lock. The worker sleeps on
 * wake until there is a job or a stop, and signals progress after each job for MakeNow and Finish.
 */
#include "engine/sdl/SpriteRasterWorker.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

namespace engine {

// The thread member is declared last, so Run starts with the other members already built.
SpriteRasterWorker::SpriteRasterWorker(std::string cacheFolder)
    : pixelCache(std::move(cacheFolder)), thread([this] { Run(); }) {}

SpriteRasterWorker::~SpriteRasterWorker() {
    {
        std::lock_guard<std::mutex> hold(lock);
        stopping = true;
        queue.clear();
    }
    wake.notify_all();
    thread.join();
}

void SpriteRasterWorker::Queue(Job job) {
    {
        std::lock_guard<std::mutex> hold(lock);
        queue.push_back(std::move(job));
    }
    wake.notify_one();
}

void SpriteRasterWorker::TakeDone(std::vector<Done>& out) {
    std::lock_guard<std::mutex> hold(lock);
    for (Done& d : done) out.push_back(std::move(d));
    done.clear();
    doneCount.store(0, std::memory_order_release);
}

SpriteRasterWorker::Done SpriteRasterWorker::MakeNow(const Job& job) {
    std::unique_lock<std::mutex> hold(lock);
    auto queued = std::find_if(queue.begin(), queue.end(), [&](const Job& j) { return Same(j, job); });
    if (queued != queue.end()) queue.erase(queued);
    // This wait comes before the search of done, since the job being made lands there when it
    // ends.
    progress.wait(hold, [&] { return !busy || !Same(current, job); });
    for (auto it = done.begin(); it != done.end(); ++it)
        if (Same(it->job, job)) {
            Done d = std::move(*it);
            done.erase(it);
            doneCount.store(static_cast<int>(done.size()), std::memory_order_release);
            return d;
        }
    hold.unlock();
    return {job, SpriteRaster::Make(job.name, job.path, job.width, job.height, &pixelCache)};
}

void SpriteRasterWorker::Finish() {
    std::unique_lock<std::mutex> hold(lock);
    progress.wait(hold, [&] { return queue.empty() && !busy; });
}

void SpriteRasterWorker::Run() {
    std::unique_lock<std::mutex> hold(lock);
    for (;;) {
        wake.wait(hold, [&] { return stopping || !queue.empty(); });
        if (stopping) break;
        current = std::move(queue.front());
        queue.pop_front();
        busy = true;
        // Unlocked while drawing, so other threads can queue and take jobs meanwhile; only this
        // thread writes current, so it may read it without the lock.
        hold.unlock();
        SpriteRaster::Result result =
            SpriteRaster::Make(current.name, current.path, current.width, current.height, &pixelCache);
        hold.lock();
        done.push_back({current, std::move(result)});
        doneCount.store(static_cast<int>(done.size()), std::memory_order_release);
        // Cleared under the same lock hold that filled done, so no waiter sees the job ended
        // before its result is there.
        busy = false;
        progress.notify_all();
    }
    hold.unlock();
    SDL_TLSCleanup();  // SDL keeps its error text per thread, and frees it only for threads it made
}

}  // namespace engine
