/*
 * Keeps a set of worker processes and gives each one round at a time over a pair of pipes. Submit
 * queues a job under the mutex and wakes the pool's thread through a pipe of its own; that
 * thread's loop in Run assigns jobs, polls for answers and enforces the time limit, and Finish
 * hands over the result. The mutex guards the queue and the stopping flag. The workers have no
 * lock: Start fills them before the thread exists and Stop takes them over after joining it.
 * Callbacks are called with the mutex free, so they may submit again.
 */
#include "server/replay/ReplayPool.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "server/replay/ReplayMessages.h"

extern char** environ;

namespace {

// The -1 makes a second call harmless; the number may by then belong to another file.
void CloseFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace

ReplayPool::ReplayPool(Settings s) : settings(std::move(s)) {}

ReplayPool::~ReplayPool() {
    Stop();
}

// Starts one process with the job pipe as its stdin and the answer pipe as its stdout. The
// worker's fields are filled only at the end, and a failure closes whatever pipe ends were opened.
bool ReplayPool::Spawn(Worker& w, std::string& error) {
    int job[2], answer[2];
    // Close-on-exec keeps these ends out of the other workers; a sibling holding a copy of the
    // write end would keep this worker from ever seeing its input end. The copies made by dup2
    // lack the flag and survive as 0 and 1.
    if (::pipe2(job, O_CLOEXEC) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    if (::pipe2(answer, O_CLOEXEC) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        ::close(job[0]);
        ::close(job[1]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, job[0], 0);
    posix_spawn_file_actions_adddup2(&actions, answer[1], 1);
    std::vector<std::string> args{settings.program};
    args.insert(args.end(), settings.arguments.begin(), settings.arguments.end());
    // Points into the strings of args, which must not change from here until the spawn.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int failed = ::posix_spawn(&pid, settings.program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(job[0]);
    ::close(answer[1]);
    // posix_spawn returns the error number itself, so errno is not consulted.
    if (failed != 0) {
        error = "cannot start a replay worker (" + settings.program + "): " + std::strerror(failed);
        ::close(job[1]);
        ::close(answer[0]);
        return false;
    }
    w.pid = pid;
    w.in = job[1];
    w.out = answer[0];
    w.busy = false;
    return true;
}

// Kills the process and waits for it, so no zombie is left. The job stays in the slot, as Finish
// still needs its callback; pid -1 marks the slot for another start.
void ReplayPool::Retire(Worker& w) {
    CloseFd(w.in);
    CloseFd(w.out);
    if (w.pid > 0) {
        ::kill(w.pid, SIGKILL);
        while (::waitpid(w.pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    w.pid = -1;
}

bool ReplayPool::Start(std::string& error) {
    int wake[2];
    // Non-blocking at both ends: Run can read until the pipe is empty, and Wake cannot hang on a
    // full one.
    if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    wakeRead = wake[0];
    wakeWrite = wake[1];
    // Sized once and never again, because Run keeps pointers to the elements.
    workers.resize(static_cast<size_t>(std::max(1, settings.workers)));
    // One failure is enough to give up; the workers already running are ended by Stop, which the
    // destructor calls.
    for (Worker& w : workers)
        if (!Spawn(w, error)) return false;
    thread = std::thread([this] { Run(); });
    return true;
}

void ReplayPool::Stop() {
    {
        std::lock_guard lock(mutex);
        // Lets a later call, such as the destructor's after an explicit Stop, return at once.
        if (stopping && !thread.joinable()) return;
        stopping = true;
    }
    Wake();
    if (thread.joinable()) thread.join();
    std::deque<Job> left;
    {
        std::lock_guard lock(mutex);
        // Taken out under the lock and answered after it. Submit refuses jobs once stopping is
        // set, so none can follow.
        left.swap(waiting);
    }
    for (Worker& w : workers) {
        if (w.busy) {
            Result r;
            r.kind = Result::Kind::Busy;  // never played to its end: the client sends it again
            r.why = "the server is stopping";
            Finish(w, r);  // the callback goes with it: nothing of a request outlives the stop
        }
        Retire(w);
    }
    for (Job& j : left) {
        Result r;
        r.kind = Result::Kind::Busy;
        r.why = "the server is stopping";
        j.done(r);
    }
    CloseFd(wakeRead);
    CloseFd(wakeWrite);
}

void ReplayPool::Wake() {
    if (wakeWrite >= 0) {
        const char byte = 1;
        // A write that fails because the pipe is full loses nothing: a wake is already pending.
        [[maybe_unused]] ssize_t n = ::write(wakeWrite, &byte, 1);
    }
}

void ReplayPool::Submit(const RoundRecord& round, int coins, Done done) {
    // The JSON is built on the caller's thread and outside the lock, so a long log holds nobody
    // up.
    Job job{ReplayMessages::Job(round, coins), std::move(done), Clock::now()};
    {
        std::lock_guard lock(mutex);
        if (!stopping && waiting.size() < settings.maxWaiting) {
            waiting.push_back(std::move(job));
            // A moved-from function has no specified content, so the null is what tells the test
            // below that the job was queued.
            job.done = nullptr;
        }
    }
    if (job.done) {
        Result r;
        r.kind = Result::Kind::Busy;
        r.why = "every replay worker is busy and the queue is full";
        job.done(r);
        return;
    }
    Wake();
}

ReplayPool::Load ReplayPool::load() const {
    return {waitingNow.load(), playingNow.load(), workersNow.load()};
}

// The pool's thread sees its workers; the queue's length is taken under the lock.
void ReplayPool::ReportLoad() {
    std::int64_t playing = 0, alive = 0;
    for (const Worker& w : workers) {
        playing += w.busy ? 1 : 0;
        alive += w.pid > 0 ? 1 : 0;
    }
    {
        std::lock_guard lock(mutex);
        waitingNow = static_cast<std::int64_t>(waiting.size());
    }
    playingNow = playing;
    workersNow = alive;
    if (loadWatcher) loadWatcher(load());
}

// Empties the slot before calling back, so the callback runs once and the worker keeps nothing of
// the request.
void ReplayPool::Finish(Worker& w, Result result) {
    w.busy = false;
    Done done = std::move(w.job.done);
    w.job = {};
    done(std::move(result));
}

// Hands waiting rounds to idle workers; a round that waited past the limit goes back Busy.
void ReplayPool::Assign() {
    std::vector<Job> late;
    {
        std::lock_guard lock(mutex);
        // New jobs join at the back, so the search can end at the first one still within its
        // limit.
        while (!waiting.empty() && Clock::now() - waiting.front().queued > settings.waitLimit) {
            late.push_back(std::move(waiting.front()));
            waiting.pop_front();
        }
    }
    for (Job& job : late) {
        Result r;
        r.kind = Result::Kind::Busy;
        r.why = "the round waited too long for a replay worker";
        job.done(r);
    }
    for (Worker& w : workers) {
        if (w.busy || w.pid < 0) continue;
        {
            // Locked anew for each worker and released before the write, which may block; Submit
            // is not held up by it.
            std::lock_guard lock(mutex);
            if (waiting.empty()) return;
            w.job = std::move(waiting.front());
            waiting.pop_front();
            w.busy = true;
        }
        // Counted from before the write, so handing the round over is part of its time limit.
        w.started = Clock::now();
        if (!ReplayMessages::WriteFrame(w.in, w.job.message)) {
            std::string error;
            Retire(w);
            Spawn(w, error);
            w.busy = true;
            Result r;
            r.kind = Result::Kind::Busy;  // the worker failed, not the round: it is sent again later
            r.why = "a replay worker could not take the round";
            Finish(w, r);
        }
    }
}

void ReplayPool::Run() {
    for (;;) {
        {
            std::lock_guard lock(mutex);
            if (stopping) return;
        }
        for (Worker& w : workers) {
            std::string error;
            if (w.pid < 0) Spawn(w, error);  // one that could not be started again, tried once more
        }
        Assign();
        ReportLoad();
        // The wake pipe has index 0, so watched[i] belongs to fds[i + 1].
        std::vector<pollfd> fds{{wakeRead, POLLIN, 0}};
        std::vector<Worker*> watched;
        // At most a second of sleep, so that rounds waiting too long are noticed and failed starts
        // repeated even when nothing wakes the thread.
        int timeout = 1000;
        const auto now = Clock::now();
        for (Worker& w : workers) {
            if (!w.busy) continue;
            fds.push_back({w.out, POLLIN, 0});
            watched.push_back(&w);
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(w.started + settings.replayLimit - now);
            // Sleeps until the nearest deadline: with a limit of 5000 ms and 4800 gone, 201. The
            // extra millisecond makes up for the cast's rounding down, which would wake the loop
            // just too early.
            timeout = std::min<int>(timeout, static_cast<int>(std::max<long long>(0, left.count()) + 1));
        }
        const int ready = ::poll(fds.data(), fds.size(), timeout);
        if (ready < 0 && errno != EINTR) return;
        if (fds[0].revents & POLLIN) {
            char drain[64];
            while (::read(wakeRead, drain, sizeof drain) > 0) {
            }
        }
        for (size_t i = 0; i < watched.size(); ++i) {
            Worker& w = *watched[i];
            const double seconds = std::chrono::duration<double>(Clock::now() - w.started).count();
            // A hang-up counts as readable: the read then fails and tells that the worker died.
            // Tested before the time limit, so an answer that is already there is still taken.
            if (fds[i + 1].revents & (POLLIN | POLLHUP | POLLERR)) {
                std::string answer;
                std::optional<ReplayOutcome> outcome;
                if (ReplayMessages::ReadFrame(w.out, answer)) outcome = ReplayMessages::ReadOutcome(answer);
                // Starts out as Failed, so only a readable outcome has to set the kind.
                Result r;
                r.seconds = seconds;
                if (outcome) {
                    r.kind = Result::Kind::Played;
                    r.outcome = std::move(*outcome);
                } else {
                    // It died on this round (or spoke nonsense): it is started again.
                    r.why = "the replay worker ended while playing the round";
                    std::string error;
                    Retire(w);
                    Spawn(w, error);
                    w.busy = true;
                }
                Finish(w, std::move(r));
            } else if (Clock::now() - w.started > settings.replayLimit) {
                std::string error;
                Retire(w);
                Spawn(w, error);
                Result r;
                r.seconds = seconds;
                r.why = "the replay took longer than " + std::to_string(settings.replayLimit.count()) + " ms";
                w.busy = true;
                Finish(w, std::move(r));
            }
        }
    }
}
