#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/Platform.h"
#include "engine/sdl/SpritePixelCache.h"
#include "engine/sdl/SpriteRaster.h"

namespace engine {

// A thread that makes sprites into pixels while the main thread draws: the pictures of the next screen
// behind the splash, the sizes a growing effect passes through. The main thread queues jobs, takes the
// finished ones and makes their textures (a renderer is the main thread's). A job the main thread cannot
// wait for is taken back out of the queue and made at once, or waited for if it is being made. Where
// there are no threads (the browser) the worker is a slice of each frame on the main thread: the jobs
// are made in turn while a few milliseconds last, when the finished ones are taken.
class SpriteRasterWorker {
  public:
    struct Job {
        std::string name, path;
        int width = 0, height = 0;
    };
    struct Done {
        Job job;
        SpriteRaster::Result result;
    };

    explicit SpriteRasterWorker(std::string cacheFolder);
    // Drops the jobs not started and waits for the one being made.
    ~SpriteRasterWorker();
    SpriteRasterWorker(const SpriteRasterWorker&) = delete;
    SpriteRasterWorker& operator=(const SpriteRasterWorker&) = delete;

    void Queue(Job job);
    // Whether finished jobs wait to be taken (no lock: cheap enough for every frame); without threads,
    // whether jobs wait to be made too.
    bool HasDone() const {
        return doneCount.load(std::memory_order_acquire) > 0 || (!Platform::threads && !queue.empty());
    }
    // Moves the finished jobs into `out`.
    void TakeDone(std::vector<Done>& out);
    // The job for that sprite and size made now: out of the queue and made on this thread, or waited for
    // when it is being made, or made here when it was never queued.
    Done MakeNow(const Job& job);
    // Waits until every queued job is done (tests, and a screenshot that must show what it asked for).
    void Finish();

    const SpritePixelCache& cache() const { return pixelCache; }

  private:
    static bool Same(const Job& a, const Job& b) {
        return a.width == b.width && a.height == b.height && a.name == b.name;
    }
    void Run();
    // Without threads: makes queued jobs for about `seconds` (at least one), or all of them (negative).
    void MakeQueued(double seconds);

    SpritePixelCache pixelCache;
    std::mutex lock;
    std::condition_variable wake, progress;
    std::deque<Job> queue;
    std::vector<Done> done;
    std::atomic<int> doneCount{0};
    Job current;
    bool busy = false, stopping = false, finishing = false;
    std::size_t doneBytes = 0;  // pixels of the finished jobs not taken yet
    static constexpr std::size_t heldAtMost = 4u << 20;
    static constexpr double sliceSeconds = 0.003;
    std::thread thread;
};

}  // namespace engine
