/*
 * Runs one thread that takes save jobs from a queue guarded by a mutex. Write adds or updates a
 * job and signals wake; Run writes it with the mutex released and signals settled, which Flush
 * waits for. Outcomes are posted to the main thread, so Flush can return before they are reported.
 */
#include "data/SaveFileWriter.h"

#include <utility>

#include "data/SaveLoadJson.h"
#include "engine/core/MainThreadQueue.h"

namespace ferrow {

SaveFileWriter::SaveFileWriter() : thread([this] { Run(); }) {}

SaveFileWriter::~SaveFileWriter() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_one();
    thread.join();
}

void SaveFileWriter::Write(std::string folder, std::string fileName, std::string text,
                           std::function<void(bool)> done) {
    {
        std::lock_guard lock(mutex);
        Job* same = nullptr;
        for (Job& job : waiting)
            if (job.folder == folder && job.fileName == fileName) same = &job;
        if (same)
            same->text = std::move(text);
        else
            same = &waiting.emplace_back(Job{std::move(folder), std::move(fileName), std::move(text), {}});
        // Callbacks add up when a text is replaced, so the older one's caller hears the result of
        // the newer write.
        if (done) same->done.push_back(std::move(done));
    }
    wake.notify_one();
}

void SaveFileWriter::Flush() {
    std::unique_lock lock(mutex);
    settled.wait(lock, [this] { return waiting.empty() && !writing; });
}

int SaveFileWriter::failures() const {
    std::lock_guard lock(mutex);
    return failed;
}

void SaveFileWriter::Run() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stopping || !waiting.empty(); });
        if (waiting.empty()) break;  // stopping, with nothing left to write
        // Taken off the queue before unlocking, so a Write for the same file now starts a new job
        // instead of changing this text.
        Job job = std::move(waiting.front());
        waiting.pop_front();
        // Keeps Flush waiting while the queue is empty but the file is not yet written.
        writing = true;
        lock.unlock();
        const bool ok = SaveLoadJson::CreateJsonFile(job.folder, job.fileName, job.text);
        if (!job.done.empty())
            engine::MainThreadQueue::Post([done = std::move(job.done), ok] {
                for (const auto& report : done) report(ok);
            });
        lock.lock();
        writing = false;
        if (!ok) ++failed;
        settled.notify_all();
    }
    settled.notify_all();
}

}  // namespace ferrow
