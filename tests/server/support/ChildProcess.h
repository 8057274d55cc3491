#pragma once
// A program the tests start and end themselves (redis-server, iceberry-server): its output goes to a
// log file of its own, so nothing blocks on a full pipe, and it is ended by its own id.
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "support/LocalHttpServer.h"

extern char** environ;

namespace testsupport {

class ChildProcess {
  public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() { Kill(SIGKILL); }

    bool Start(const std::vector<std::string>& args, const std::string& logPath) {
        log = logPath;
        std::vector<std::string> store = args;
        std::vector<char*> argv;
        for (auto& a : store) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        const int failed = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (failed != 0) pid = -1;
        return pid > 0;
    }
    bool running() const { return pid > 0; }
    pid_t id() const { return pid; }

    // Sends the signal and waits for the end; the exit status as waitpid gives it (-1: none running).
    int Kill(int signal, std::chrono::milliseconds wait = std::chrono::seconds(10)) {
        if (pid <= 0) return -1;
        ::kill(pid, signal);
        return Wait(wait);
    }
    int Wait(std::chrono::milliseconds wait) {
        if (pid <= 0) return -1;
        const auto deadline = std::chrono::steady_clock::now() + wait;
        int status = 0;
        while (::waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        pid = -1;
        return status;
    }
    std::string Output() const {
        std::ifstream in(log);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // A loopback port nothing listens on now.
    static int FreePort() { return LocalHttpServer::RefusingPort(); }
    // Whether something accepts connections on the loopback port.
    static bool Listening(int port) {
        int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<uint16_t>(port));
        const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        ::close(s);
        return ok;
    }
    static bool WaitListening(int port, std::chrono::milliseconds wait = std::chrono::seconds(10)) {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        while (std::chrono::steady_clock::now() < deadline) {
            if (Listening(port)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

  private:
    pid_t pid = -1;
    std::string log;
};

}  // namespace testsupport
