#pragma once
#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "scores/RoundRecord.h"
#include "server/replay/RoundReplay.h"

// The server's replay workers: processes of its own program that play rounds again, never on the
// threads that answer requests. Rounds wait in a bounded queue for the next idle worker; one that waits
// too long, finds the queue full, or cannot be handed to its worker, comes back Busy (the client sends
// it again later). A worker that takes longer than the replay's time limit is killed, one that dies is
// started again; its round comes back Failed. Each round's outcome is handed to its callback on the pool's
// own thread.
class ReplayPool {
  public:
    struct Settings {
        int workers = 2;
        std::string program;                 // the server's own program
        std::vector<std::string> arguments;  // that make it a worker
        std::chrono::milliseconds replayLimit{5000};
        std::chrono::milliseconds waitLimit{20000};
        std::size_t maxWaiting = 256;
    };
    struct Result {
        enum class Kind { Played, Busy, Failed };
        Kind kind = Kind::Failed;
        ReplayOutcome outcome;
        std::string why;
        double seconds = 0;  // the replay's time in its worker
    };
    using Done = std::function<void(Result)>;
    struct Load {
        std::int64_t waiting = 0, playing = 0, workers = 0;
    };

    explicit ReplayPool(Settings settings);
    ~ReplayPool();
    ReplayPool(const ReplayPool&) = delete;
    ReplayPool& operator=(const ReplayPool&) = delete;

    // Starts the workers and the pool's thread; false with the reason when no worker starts.
    bool Start(std::string& error);
    // Any thread.
    void Submit(const RoundRecord& round, int coins, Done done);
    // Ends the workers (their rounds, never played to their end, come back Busy) and the thread.
    void Stop();
    Load load() const;
    // Called with the load as the pool's thread goes round (on that thread).
    void OnLoad(std::function<void(Load)> watcher) { loadWatcher = std::move(watcher); }

  private:
    using Clock = std::chrono::steady_clock;
    struct Job {
        std::string message;
        Done done;
        Clock::time_point queued;
    };
    struct Worker {
        pid_t pid = -1;
        int in = -1, out = -1;  // its stdin (we write), its stdout (we read)
        bool busy = false;
        Job job;
        Clock::time_point started;
    };
    bool Spawn(Worker& worker, std::string& error);
    void Retire(Worker& worker);
    void Run();
    void Assign();
    void Finish(Worker& worker, Result result);
    void Wake();
    void ReportLoad();

    Settings settings;
    mutable std::mutex mutex;
    std::deque<Job> waiting;
    std::vector<Worker> workers;
    bool stopping = false;
    int wakeRead = -1, wakeWrite = -1;
    std::thread thread;
    std::function<void(Load)> loadWatcher;
    std::atomic<std::int64_t> waitingNow{0}, playingNow{0}, workersNow{0};
};
