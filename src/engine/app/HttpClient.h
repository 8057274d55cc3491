#pragma once
#include <atomic>
#include <memory>
#include <string>

namespace engine {

// What a request came back with. ok: the transfer succeeded and the server answered 2xx. The body is
// the server's answer whatever its status (a refusal explains itself in it), empty when none came or it
// was over the cap.
struct HttpResult {
    bool ok = false;
    int status = 0;  // the HTTP status, 0 when no answer came
    std::string body;
    std::string errorText;  // why it failed, for the log
};

// One request: a GET, or a POST of a JSON document. It is done once the client's per-frame pump has
// handed it its result, on the main thread; a routine waits for that with a named wait,
// `HttpWait wait{request}; co_await wait;` (never a temporary: it holds a shared pointer, see
// docs/engine-core.md). Dropping every handle of a request that is still running cancels it.
class HttpRequest {
  public:
    enum class Method { Get, Post };

    explicit HttpRequest(std::string requestUrl) : address(std::move(requestUrl)) {}
    // A POST: `jsonBody` goes as the request's body, with the type application/json.
    HttpRequest(std::string requestUrl, std::string jsonBody)
        : address(std::move(requestUrl)), sent(std::move(jsonBody)), verb(Method::Post) {}

    const std::string& url() const { return address; }
    Method method() const { return verb; }
    const std::string& body() const { return sent; }
    bool isDone() const { return done; }
    const HttpResult& result() const { return answer; }

    // The client's pump (main thread).
    void Deliver(HttpResult result) {
        answer = std::move(result);
        done = true;
    }

  private:
    std::string address;
    std::string sent;
    Method verb = Method::Get;
    HttpResult answer;
    bool done = false;
};

// Waits in a routine until the request is done.
struct HttpWait {
    std::shared_ptr<HttpRequest> request;
    bool KeepWaiting() const { return request && !request->isDone(); }
};

// Requests run in the background, in the order they were made; results reach their requests only in
// Pump, which the frame loop calls once per frame on the main thread.
class HttpClient {
  public:
    virtual ~HttpClient() = default;
    virtual std::shared_ptr<HttpRequest> Get(const std::string& url) = 0;
    // POSTs `jsonBody` (Content-Type: application/json) to `url`.
    virtual std::shared_ptr<HttpRequest> Post(const std::string& url, std::string jsonBody) = 0;
    virtual void Pump() = 0;

    // The client the game uses (set at start-up; none until then).
    static HttpClient* Default() { return current; }
    static void SetDefault(HttpClient* client) { current = client; }

  private:
    static inline HttpClient* current = nullptr;
};

}  // namespace engine
