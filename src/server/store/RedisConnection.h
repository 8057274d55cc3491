#pragma once
#include <boost/asio/io_context.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "server/store/RedisReply.h"

struct redisAsyncContext;

namespace server {

// One connection to one Redis node, driven by an asio io_context: hiredis's asynchronous client with
// the context's loop watching its socket. Commands are pipelined in the order given and each answer
// goes to its callback on the context's thread. Not connected yet, or the connection lost: it connects
// (again) with the next command, at most once every `retryDelay`; a command that cannot be sent, or
// whose answer the lost connection took with it, is answered with an error at once. A node that has
// not answered a command for `answerTimeout` (stopped, or cut off) is taken for lost: the connection is
// closed and every command waiting on it answered with an error. One thread only: everything is called
// on the thread that runs the io_context.
class RedisConnection : public std::enable_shared_from_this<RedisConnection> {
  public:
    using Callback = std::function<void(const RedisReply&)>;

    RedisConnection(boost::asio::io_context& io, std::string host, int port);
    ~RedisConnection();
    RedisConnection(const RedisConnection&) = delete;
    RedisConnection& operator=(const RedisConnection&) = delete;

    void Command(const std::vector<std::string>& args, Callback done);
    // Closes the connection now; what waits for an answer is told it was lost.
    void Close();
    const std::string& address() const { return name; }
    bool isConnected() const { return context != nullptr; }

    static constexpr std::chrono::milliseconds retryDelay{200};
    static constexpr std::chrono::milliseconds answerTimeout{2000};

  private:
    struct Pending {
        Callback done;
        std::shared_ptr<RedisConnection> keep;
    };
    bool Connect();
    void Watch(bool write);
    void CheckAnswers();
    static void OnReply(redisAsyncContext* c, void* reply, void* privdata);
    static void OnDisconnect(const redisAsyncContext* c, int status);
    static void AddRead(void* self);
    static void DelRead(void* self);
    static void AddWrite(void* self);
    static void DelWrite(void* self);
    static void Cleanup(void* self);

    boost::asio::io_context& io;
    std::string host;
    int port;
    std::string name;
    redisAsyncContext* context = nullptr;
    boost::asio::posix::stream_descriptor socket;
    bool wantRead = false, wantWrite = false;
    bool reading = false, writing = false;
    std::chrono::steady_clock::time_point lastAttempt{};
    std::string lastError;
    std::deque<std::chrono::steady_clock::time_point> sentAt;  // of the commands not answered yet, in order
    boost::asio::steady_timer answerTimer;
    bool timing = false;
};

}  // namespace server
