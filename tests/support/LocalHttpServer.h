/*
 * Gives tests a real HTTP endpoint whose answers they script. The constructor binds and listens
 * before it starts the thread, so a client may connect as soon as the object exists. The thread
 * polls for a connection, reads one request, records it, calls the handler and sends the answer
 * before it takes the next. Tests read the records through a mutex and an atomic count, and the
 * destructor raises a flag that the polling loops watch, then joins.
 */
#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for tests, one connection at a time on its own thread. Each
// request's path goes to the handler, whose answer is sent and the connection closed. The last request
// is kept whole (its head and the body its Content-Length announces).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace testsupport {

class LocalHttpServer {
  public:
    struct Answer {
        int status = 200;
        std::string body;
        bool stall = false;         // read the request, then say nothing until the client gives up
        bool contentLength = true;  // false: the body ends when the connection closes
    };
    using Handler = std::function<Answer(const std::string& path)>;

    // The handler is called on the server's thread, so what it shares with the test needs its own
    // synchronisation.
    explicit LocalHttpServer(Handler handler) : handle(std::move(handler)) {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port; getsockname below reads back which one.
        addr.sin_port = 0;
        ::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listener, 8);
        socklen_t len = sizeof addr;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
        boundPort = ntohs(addr.sin_port);
        thread = std::thread([this] { Serve(); });
    }
    // The thread must have ended before the listener closes, since it polls and accepts on that
    // descriptor. A handler that never returns would block the join.
    ~LocalHttpServer() {
        stop = true;
        thread.join();
        ::close(listener);
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int port() const { return boundPort; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(boundPort) + path;
    }
    int requests() const { return requestCount; }
    std::string lastPath() const {
        std::lock_guard lock(pathMutex);
        return lastRequestPath;
    }
    std::string lastRequest() const {
        std::lock_guard lock(pathMutex);
        return lastRequestText;
    }

    // A port on which nothing listens (bound once, then closed).
    static int RefusingPort() {
        int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(s);
        return ntohs(addr.sin_port);
    }

  private:
    // Waits in short slices, so that the calling loops look at the stop flag again about every 20
    // ms instead of blocking in accept or recv.
    bool Readable(int fd, int ms) {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, ms) > 0;
    }
    void Serve() {
        while (!stop) {
            if (!Readable(listener, 20)) continue;
            int client = ::accept(listener, nullptr, nullptr);
            if (client < 0) continue;
            Talk(client);
            ::close(client);
        }
    }
    void Talk(int client) {
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos && !stop) {
            if (!Readable(client, 20)) continue;
            ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            request.append(buffer, static_cast<size_t>(n));
        }
        const size_t headEnd = request.find("\r\n\r\n") + 4;
        const size_t length = ContentLength(request.substr(0, headEnd));
        // Part or all of the body may have arrived with the head, so the whole text is measured.
        while (request.size() < headEnd + length && !stop) {
            if (!Readable(client, 20)) continue;
            ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            request.append(buffer, static_cast<size_t>(n));
        }
        // For "GET /a HTTP/1.1" the first space is at 3, so start is 4, the next space is at 6 and
        // the path is "/a". A query string stays part of it.
        size_t start = request.find(' ') + 1;
        std::string path = request.substr(start, request.find(' ', start) - start);
        {
            std::lock_guard lock(pathMutex);
            lastRequestPath = path;
            lastRequestText = request;
        }
        // Raised after the record is stored, so a test that sees the new count finds this request,
        // or a later one, in lastPath() and lastRequest().
        ++requestCount;
        Answer answer = handle(path);
        if (answer.stall) {
            while (!stop) {
                if (Readable(client, 20) && ::recv(client, buffer, sizeof buffer, 0) <= 0)
                    return;  // client gave up
            }
            return;
        }
        std::string head = "HTTP/1.1 " + std::to_string(answer.status) + " X\r\nContent-Type: text/html\r\n";
        if (answer.contentLength) head += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n";
        head += "Connection: close\r\n\r\n";
        SendAll(client, head);
        SendAll(client, answer.body);
    }
    // Lowering keeps positions, so an offset found in the copy holds in head. The line break that
    // begins the name keeps a header such as X-Content-Length from matching. Without the header
    // the length is 0.
    static size_t ContentLength(const std::string& head) {
        const std::string name = "\r\ncontent-length:";
        std::string lower = head;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const size_t at = lower.find(name);
        return at == std::string::npos ? 0 : std::stoul(head.substr(at + name.size()));
    }
    static void SendAll(int fd, const std::string& data) {
        size_t sent = 0;
        while (sent < data.size()) {
            // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client
            // that has hung up into an error here rather than a SIGPIPE, which would by default
            // end the test program.
            ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<size_t>(n);
        }
    }

    Handler handle;
    int listener = -1;
    int boundPort = 0;
    std::atomic<bool> stop{false};
    std::atomic<int> requestCount{0};
    mutable std::mutex pathMutex;
    std::string lastRequestPath;
    std::string lastRequestText;
    std::thread thread;
};

}  // namespace testsupport
