/*
 * Joins hiredis's asynchronous client to the asio loop. Command connects when needed and hands
 * hiredis the arguments with a Pending; hiredis then asks through the Add and Del hooks for socket
 * events, which Watch waits for and passes back. OnReply ends each accepted command, with an
 * answer or with the loss of the connection, and takes its time off `sentAt`. CheckAnswers watches
 * the front of that queue and closes a connection that has gone silent.
 */
#include "server/store/RedisConnection.h"

#include <hiredis/async.h>
#include <hiredis/hiredis.h>

#include <boost/asio/post.hpp>

namespace server {
namespace {

// The copy is deep, nested arrays included, because hiredis frees its reply once the callback
// returns. Types not listed here become Nil.
RedisReply Copy(const redisReply& r) {
    RedisReply out;
    switch (r.type) {
        case REDIS_REPLY_STRING:
        case REDIS_REPLY_STATUS:
            out.type = RedisReply::Type::String;
            out.text.assign(r.str, r.len);
            break;
        case REDIS_REPLY_ERROR:
            out.type = RedisReply::Type::Error;
            out.text.assign(r.str, r.len);
            break;
        case REDIS_REPLY_INTEGER:
            out.type = RedisReply::Type::Integer;
            out.integer = r.integer;
            break;
        case REDIS_REPLY_ARRAY:
            out.type = RedisReply::Type::Array;
            out.elements.reserve(r.elements);
            for (size_t i = 0; i < r.elements; ++i) out.elements.push_back(Copy(*r.element[i]));
            break;
        default:
            out.type = RedisReply::Type::Nil;
            break;
    }
    return out;
}

RedisConnection* Self(void* data) {
    return static_cast<RedisConnection*>(data);
}

}  // namespace

// `name` is built from the member `host`, since `h` has been moved from by then; this relies on
// `host` and `port` being declared before it.
RedisConnection::RedisConnection(boost::asio::io_context& context, std::string h, int p)
    : io(context),
      host(std::move(h)),
      port(p),
      name(host + ":" + std::to_string(port)),
      socket(context),
      answerTimer(context) {}

RedisConnection::~RedisConnection() {
    Close();
    boost::system::error_code ec;
    answerTimer.cancel(ec);
}

void RedisConnection::Close() {
    if (context)
        redisAsyncFree(context);  // its cleanup hook lets the socket go; waiting callbacks hear "lost"
    context = nullptr;
}

// True means only that connecting has begun; commands may already be queued, and a later failure
// reaches them through OnReply.
bool RedisConnection::Connect() {
    // Noted before the attempt, so a failed one also starts the retry delay.
    lastAttempt = std::chrono::steady_clock::now();
    redisAsyncContext* c = redisAsyncConnect(host.c_str(), port);
    if (!c || c->err) {
        lastError = c ? c->errstr : "out of memory";
        if (c) redisAsyncFree(c);
        return false;
    }
    context = c;
    c->data = this;
    boost::system::error_code ec;
    socket.assign(c->c.fd, ec);
    if (ec) {
        lastError = ec.message();
        // The hooks are not set yet, so Cleanup won't run here and `context` has to be cleared by
        // hand.
        redisAsyncFree(c);
        context = nullptr;
        return false;
    }
    // The hooks must be in place before the first command, which makes hiredis call addWrite.
    c->ev.data = this;
    c->ev.addRead = AddRead;
    c->ev.delRead = DelRead;
    c->ev.addWrite = AddWrite;
    c->ev.delWrite = DelWrite;
    c->ev.cleanup = Cleanup;
    redisAsyncSetDisconnectCallback(c, OnDisconnect);
    // hiredis asks to hear when the socket is writable: that is when the connection is made.
    return true;
}

void RedisConnection::Command(const std::vector<std::string>& args, Callback done) {
    if (!context) {
        // A zero `lastAttempt` means no attempt yet; without that test a clock that has just
        // started could make the first command look too soon.
        const bool tooSoon = std::chrono::steady_clock::now() - lastAttempt < retryDelay &&
                             lastAttempt != std::chrono::steady_clock::time_point{};
        if (tooSoon || !Connect()) {
            const std::string why =
                "redis " + name + ": " + (lastError.empty() ? "not connected" : lastError);
            // Posted rather than called, so the caller's callback doesn't run before Command
            // returns.
            boost::asio::post(io, [done = std::move(done), why] { done(RedisReply::Error(why)); });
            return;
        }
    }
    std::vector<const char*> argv;
    std::vector<size_t> lengths;
    argv.reserve(args.size());
    lengths.reserve(args.size());
    for (const std::string& a : args) {
        argv.push_back(a.data());
        lengths.push_back(a.size());
    }
    // hiredis carries this raw pointer until OnReply takes it back. Its shared pointer keeps the
    // connection alive while the command waits.
    auto* pending = new Pending{std::move(done), shared_from_this()};
    // hiredis writes the arguments into its own buffer during this call, so the pointers need not
    // outlive it; the lengths let arguments hold zero bytes.
    if (redisAsyncCommandArgv(context, OnReply, pending, static_cast<int>(args.size()), argv.data(),
                              lengths.data()) != REDIS_OK) {
        std::unique_ptr<Pending> own(pending);
        const std::string why = "redis " + name + ": cannot send the command";
        boost::asio::post(io, [p = std::move(own), why] { p->done(RedisReply::Error(why)); });
        return;
    }
    // Added only once hiredis has accepted the command, so the queue has one time for each OnReply
    // to come.
    sentAt.push_back(std::chrono::steady_clock::now());
    CheckAnswers();
}

// While commands wait for their answers, a timer looks at the oldest one now and then.
void RedisConnection::CheckAnswers() {
    // One timer runs at a time, and none while nothing waits. It looks every 500 ms, so a silent
    // node is noticed roughly 2 to 2.5 seconds after its oldest command was sent.
    if (timing || sentAt.empty()) return;
    timing = true;
    answerTimer.expires_after(answerTimeout / 4);
    answerTimer.async_wait([this, keep = shared_from_this()](const boost::system::error_code&) {
        timing = false;
        if (!sentAt.empty() && std::chrono::steady_clock::now() - sentAt.front() > answerTimeout && context) {
            // Set before Close, which runs OnReply for the waiting commands, so that their errors
            // can give this reason.
            lastError = "no answer for " + std::to_string(answerTimeout.count()) + " ms";
            Close();
        }
        CheckAnswers();
    });
}

void RedisConnection::OnReply(redisAsyncContext*, void* reply, void* privdata) {
    std::unique_ptr<Pending> pending(static_cast<Pending*>(privdata));
    RedisConnection& self = *pending->keep;
    // Answers come in the order the commands were sent, so the front time belongs to this one.
    if (!self.sentAt.empty()) self.sentAt.pop_front();
    // hiredis passes a null reply when the connection ends before the answer.
    if (reply)
        pending->done(Copy(*static_cast<redisReply*>(reply)));
    else
        pending->done(RedisReply::Error("redis " + self.name + ": the connection was lost" +
                                        (self.lastError.empty() ? "" : " (" + self.lastError + ")")));
    // The connection may go with its last command: never inside hiredis's own loop.
    boost::asio::post(self.io, [keep = std::move(pending->keep)] {});
}

void RedisConnection::OnDisconnect(const redisAsyncContext* c, int status) {
    RedisConnection* self = Self(c->data);
    if (status != REDIS_OK && c->errstr) self->lastError = c->errstr;
    // hiredis frees the context itself after this callback, so the pointer is only dropped.
    self->context = nullptr;
}

// hiredis asks to be told when its socket can be read (from the connection on) or written (while it
// has commands to send); the loop is asked once at a time, again as long as hiredis still wants it.
void RedisConnection::Watch(bool write) {
    // Each direction has its own flag, so a repeated request from hiredis doesn't start a second
    // wait.
    bool& busy = write ? writing : reading;
    if (busy || !context) return;
    busy = true;
    auto keep = shared_from_this();
    // The wait only reports readiness; hiredis does the reading and writing. `keep` holds the
    // connection until the handler has run.
    socket.async_wait(write ? boost::asio::posix::stream_descriptor::wait_write
                            : boost::asio::posix::stream_descriptor::wait_read,
                      [this, keep, write](const boost::system::error_code& ec) {
                          (write ? writing : reading) = false;
                          if (ec || !context) return;
                          // hiredis may have withdrawn its wish while the wait was under way; the
                          // event is then dropped.
                          if (write ? wantWrite : wantRead) {
                              if (write)
                                  redisAsyncHandleWrite(context);
                              else
                                  redisAsyncHandleRead(context);
                          }
                          // The context may be gone now (the connection failed and hiredis freed it).
                          if (context && (write ? wantWrite : wantRead)) Watch(write);
                      });
}

void RedisConnection::AddRead(void* data) {
    Self(data)->wantRead = true;
    Self(data)->Watch(false);
}

void RedisConnection::DelRead(void* data) {
    // A wait already under way is left alone; its handler sees the flag and does nothing.
    Self(data)->wantRead = false;
}

void RedisConnection::AddWrite(void* data) {
    Self(data)->wantWrite = true;
    Self(data)->Watch(true);
}

void RedisConnection::DelWrite(void* data) {
    Self(data)->wantWrite = false;
}

// hiredis closes the socket itself: the loop lets go of it without closing it.
void RedisConnection::Cleanup(void* data) {
    RedisConnection* self = Self(data);
    self->wantRead = self->wantWrite = false;
    boost::system::error_code ec;
    // Waits under way end with an error, on which their handlers return early. Releasing the
    // descriptor also leaves `socket` empty, as the next Connect needs to assign a new one.
    self->socket.cancel(ec);
    self->socket.release();
    self->context = nullptr;
}

}  // namespace server
