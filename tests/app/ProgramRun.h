#pragma once
// Starts the game's own executable (the one built beside these tests) as a player or a script would,
// collects what it prints and how it ended. Reading goes on while it runs, so a chatty run never
// blocks on a full pipe.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace testsupport {

class ProgramRun {
  public:
    struct Ending {
        bool exited = false;  // ended by exit(); `code` holds its code
        int code = -1;
        int signal = 0;     // killed by this signal
        bool hung = false;  // still running at the deadline (then killed)
        std::string out, err;
    };
    struct Setup {
        std::string cwd;                         // empty: the tests' own
        std::map<std::string, std::string> env;  // set (or, when the value is "\x01", unset)
        std::vector<int> ignored;                // signals the child starts with ignored, as a script's
                                                 // job in the background starts with SIGINT ignored
    };
    static constexpr const char* Unset = "\x01";

    static std::string Path() { return ICEBERRY_EXE; }

    explicit ProgramRun(const std::vector<std::string>& args, const Setup& setup = {}) {
        std::vector<std::string> argStore{Path()};
        argStore.insert(argStore.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : argStore) argv.push_back(a.data());
        argv.push_back(nullptr);

        std::map<std::string, std::string> vars;
        for (char** e = environ; *e; ++e) {
            std::string kv = *e;
            size_t eq = kv.find('=');
            if (eq != std::string::npos) vars[kv.substr(0, eq)] = kv.substr(eq + 1);
        }
        for (const auto& [k, v] : setup.env) {
            if (v == Unset)
                vars.erase(k);
            else
                vars[k] = v;
        }
        std::vector<std::string> envStore;
        for (const auto& [k, v] : vars) envStore.push_back(k + "=" + v);
        std::vector<char*> envp;
        for (auto& e : envStore) envp.push_back(e.data());
        envp.push_back(nullptr);

        int outPipe[2], errPipe[2];
        if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
        posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
        if (!setup.cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, setup.cwd.c_str());
        // The child starts with no signal blocked or ignored, whatever the test runner did, but those the
        // setup names: ignored here for the moment of the spawn, which hands them on as they are.
        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        sigset_t none, all;
        sigemptyset(&none);
        sigfillset(&all);
        std::vector<struct sigaction> before(setup.ignored.size());
        for (std::size_t i = 0; i < setup.ignored.size(); ++i) {
            struct sigaction ignore {};
            ignore.sa_handler = SIG_IGN;
            sigaction(setup.ignored[i], &ignore, &before[i]);
            sigdelset(&all, setup.ignored[i]);
        }
        posix_spawnattr_setsigmask(&attr, &none);
        posix_spawnattr_setsigdefault(&attr, &all);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        if (posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), envp.data()) != 0) pid = -1;
        for (std::size_t i = 0; i < setup.ignored.size(); ++i)
            sigaction(setup.ignored[i], &before[i], nullptr);
        posix_spawnattr_destroy(&attr);
        posix_spawn_file_actions_destroy(&actions);
        ::close(outPipe[1]);
        ::close(errPipe[1]);
        reader = std::thread([this, o = outPipe[0], e = errPipe[0]] { Drain(o, e); });
    }
    ~ProgramRun() {
        if (pid > 0 && !reaped) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        if (reader.joinable()) reader.join();
    }
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    bool started() const { return pid > 0; }
    pid_t id() const { return pid; }
    // Still running (not ended, or ended but not waited for).
    bool running() const {
        if (pid <= 0 || reaped) return false;
        siginfo_t info{};
        return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
               info.si_pid == 0;
    }
    void Signal(int sig) const {
        if (pid > 0 && !reaped) ::kill(pid, sig);
    }

    // Waits for the end; a run still going after `limit` is killed and reported as hung. The limit is
    // only there so a fault shows as a failed test instead of a test that never ends.
    Ending Wait(std::chrono::seconds limit = std::chrono::seconds(120)) {
        Ending ending;
        if (pid <= 0) return ending;
        auto deadline = std::chrono::steady_clock::now() + limit;
        int status = 0;
        for (;;) {
            pid_t done = ::waitpid(pid, &status, WNOHANG);
            if (done == pid) break;
            if (std::chrono::steady_clock::now() > deadline) {
                ending.hung = true;
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        reaped = true;
        reader.join();
        ending.exited = !ending.hung && WIFEXITED(status);
        ending.code = ending.exited ? WEXITSTATUS(status) : -1;
        ending.signal = !ending.hung && WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        ending.out = std::move(out);
        ending.err = std::move(err);
        return ending;
    }

  private:
    void Drain(int o, int e) {
        pollfd fds[2] = {{o, POLLIN, 0}, {e, POLLIN, 0}};
        int open = 2;
        char buffer[65536];
        while (open > 0) {
            if (::poll(fds, 2, -1) < 0) continue;
            for (int i = 0; i < 2; ++i) {
                if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
                if (n > 0) {
                    (i == 0 ? out : err).append(buffer, static_cast<size_t>(n));
                } else {
                    ::close(fds[i].fd);
                    fds[i].fd = -1;
                    --open;
                }
            }
        }
    }

    pid_t pid = -1;
    bool reaped = false;
    std::thread reader;
    std::string out, err;
};

}  // namespace testsupport
