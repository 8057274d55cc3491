/*
 * Runs posted jobs one at a time on a single thread, moving each from waiting to finished under
 * one mutex; Poll then runs the callbacks on its caller's thread.
 */
#include "platform/FileWorker.h"

FileWorker::FileWorker() : thread([this] { Run(); }) {}

FileWorker::~FileWorker() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    thread.join();
}

void FileWorker::Post(std::function<bool()> work, std::function<void(bool)> done) {
    {
        std::lock_guard lock(mutex);
        waiting.push_back({std::move(work), std::move(done)});
    }
    wake.notify_one();
}

void FileWorker::Poll() {
    std::vector<Job> now;
    {
        std::lock_guard lock(mutex);
        if (finished.empty()) return;
        now.swap(finished);
    }
    // Callbacks run without the lock, so one may call Post.
    for (Job& job : now)
        if (job.done) job.done(job.result);
}

void FileWorker::Flush() {
    std::unique_lock lock(mutex);
    // An empty queue is not enough: the last job may have been taken out but still be running.
    settled.wait(lock, [this] { return waiting.empty() && !busy; });
}

void FileWorker::Run() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stopping || !waiting.empty(); });
        if (waiting.empty()) return;  // stopping, and nothing left
        Job job = std::move(waiting.front());
        waiting.pop_front();
        busy = true;
        // Unlocked during the work, so Post and Poll need not wait for the disk.
        lock.unlock();
        job.result = job.work();
        lock.lock();
        busy = false;
        finished.push_back(std::move(job));
        if (waiting.empty()) settled.notify_all();
    }
}
