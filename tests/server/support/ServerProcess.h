#pragma once
// The real iceberry-server, built beside these tests, on a free loopback port against a given Redis.
#include <string>
#include <vector>

#include "server/support/ChildProcess.h"

namespace testsupport {

class ServerProcess {
  public:
    ServerProcess(std::string logPath, std::vector<std::string> options)
        : log(std::move(logPath)), extra(std::move(options)), portNumber(ChildProcess::FreePort()) {}

    bool Start() {
        std::vector<std::string> args{ICEBERRY_SERVER_EXE, "--listen",
                                      "127.0.0.1:" + std::to_string(portNumber), "--replay-workers", "2"};
        args.insert(args.end(), extra.begin(), extra.end());
        return process.Start(args, log) && ChildProcess::WaitListening(portNumber);
    }
    int Kill9() { return process.Kill(SIGKILL); }
    // SIGTERM, as a service manager stops it: the exit status.
    int Stop() { return process.Kill(SIGTERM); }
    int port() const { return portNumber; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(portNumber) + path;
    }
    std::string Output() const { return process.Output(); }

  private:
    std::string log;
    std::vector<std::string> extra;
    int portNumber;
    ChildProcess process;
};

}  // namespace testsupport
