#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ferrow {

// Writes save files on a thread of its own, so a frame that saves (a round's end, with its score) never
// waits on the disk. Each file is replaced as SaveLoadJson replaces it, durably, in the order the texts
// were handed over; a newer text for a file still waiting to be written takes the older one's place. A
// write that fails is logged there, naming the file and the reason, and counted; the file stays as it was.
// Each text's `done` hears the outcome of the write that carried it, on the main thread (MainThreadQueue).
class SaveFileWriter {
  public:
    SaveFileWriter();
    // Writes what is still waiting, then stops.
    ~SaveFileWriter();
    SaveFileWriter(const SaveFileWriter&) = delete;
    SaveFileWriter& operator=(const SaveFileWriter&) = delete;

    // The whole new text of "<folder>/<fileName>.json"; `done(written)` (may be empty) runs on the main
    // thread once it is written or has failed, also when a newer text took its place.
    void Write(std::string folder, std::string fileName, std::string text,
               std::function<void(bool written)> done = {});
    // Waits until every text handed over is written (or has failed).
    void Flush();
    // Writes that failed so far.
    int failures() const;

  private:
    struct Job {
        std::string folder, fileName, text;
        std::vector<std::function<void(bool)>> done;
    };
    void Run();

    mutable std::mutex mutex;
    std::condition_variable wake, settled;
    std::deque<Job> waiting;
    bool writing = false, stopping = false;
    int failed = 0;
    std::thread thread;  // last: it starts once everything it reads is made
};

}  // namespace ferrow
