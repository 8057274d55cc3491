#pragma once
// A redis-server of the test's own: a free loopback port, a folder of its own, the append-only file on
// with a sync every second (as the server's own start-up script runs it), no snapshots. Killed and
// started again on the same folder, it reads its append-only file back.
#include <hiredis/hiredis.h>

#include <memory>
#include <string>
#include <vector>

#include "server/support/ChildProcess.h"

namespace testsupport {

class RedisProcess {
  public:
    explicit RedisProcess(std::string folder, std::vector<std::string> extra = {}, int port = 0)
        : dir(std::move(folder)),
          more(std::move(extra)),
          portNumber(port ? port : ChildProcess::FreePort()) {}

    // A port for a Cluster node: free, and its bus port (10000 above) free and below 65536 too.
    static int ClusterPort() {
        for (int attempt = 0; attempt < 1000; ++attempt) {
            const int port = 20000 + (ChildProcess::FreePort() % 25000);
            if (!ChildProcess::Listening(port) && !ChildProcess::Listening(port + 10000)) return port;
        }
        return 0;
    }

    bool Start() {
        std::vector<std::string> args{"redis-server",
                                      "--port",
                                      std::to_string(portNumber),
                                      "--bind",
                                      "127.0.0.1",
                                      "--dir",
                                      dir,
                                      "--appendonly",
                                      "yes",
                                      "--appendfsync",
                                      "everysec",
                                      "--save",
                                      "",
                                      "--protected-mode",
                                      "no"};
        args.insert(args.end(), more.begin(), more.end());
        return process.Start(args, dir + "/redis.log") && ChildProcess::WaitListening(portNumber);
    }
    int Kill9() { return process.Kill(SIGKILL); }
    int Stop() { return process.Kill(SIGTERM); }
    int port() const { return portNumber; }
    std::string address() const { return "127.0.0.1:" + std::to_string(portNumber); }
    pid_t id() const { return process.id(); }

    // A command answered by this Redis, as text ("" for nil, the number's digits, an array's items
    // joined by '\n', "ERR ..." for an error).
    std::string Command(const std::vector<std::string>& args) {
        std::unique_ptr<redisContext, void (*)(redisContext*)> c(redisConnect("127.0.0.1", portNumber),
                                                                 redisFree);
        if (!c || c->err) return "ERR no connection";
        std::vector<const char*> argv;
        std::vector<size_t> lengths;
        for (const auto& a : args) {
            argv.push_back(a.data());
            lengths.push_back(a.size());
        }
        auto* reply = static_cast<redisReply*>(
            redisCommandArgv(c.get(), static_cast<int>(args.size()), argv.data(), lengths.data()));
        if (!reply) return "ERR no answer";
        std::string text = Text(*reply);
        freeReplyObject(reply);
        return text;
    }

  private:
    static std::string Text(const redisReply& r) {
        switch (r.type) {
            case REDIS_REPLY_INTEGER:
                return std::to_string(r.integer);
            case REDIS_REPLY_NIL:
                return "";
            case REDIS_REPLY_ARRAY: {
                std::string out;
                for (size_t i = 0; i < r.elements; ++i) out += (i ? "\n" : "") + Text(*r.element[i]);
                return out;
            }
            case REDIS_REPLY_ERROR:
                return "ERR " + std::string(r.str, r.len);
            default:
                return std::string(r.str, r.len);
        }
    }
    std::string dir;
    std::vector<std::string> more;
    int portNumber;
    ChildProcess process;
};

}  // namespace testsupport
