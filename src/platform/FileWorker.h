#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Runs file work (writing and removing the online leaderboard's files) on a thread of its own, in the
// order it was handed over, so a frame never waits on the disk. What each piece of work found is handed
// to its `done` in Poll, on the thread that calls Poll (the main thread, every frame). Work still waiting
// when it goes is done first.
class FileWorker {
  public:
    FileWorker();
    ~FileWorker();
    FileWorker(const FileWorker&) = delete;
    FileWorker& operator=(const FileWorker&) = delete;

    void Post(std::function<bool()> work, std::function<void(bool)> done = {});
    // Runs the `done` of the work finished so far.
    void Poll();
    // Waits until everything handed over is done (its `done` runs at the next Poll).
    void Flush();

  private:
    struct Job {
        std::function<bool()> work;
        std::function<void(bool)> done;
        bool result = false;
    };
    void Run();

    std::mutex mutex;
    std::condition_variable wake, settled;
    std::deque<Job> waiting;
    std::vector<Job> finished;
    bool busy = false, stopping = false;
    std::thread thread;  // last: it starts once everything it reads is made
};
