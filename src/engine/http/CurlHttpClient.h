#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/HttpClient.h"

namespace engine {

// GET and POST over libcurl on one worker thread, one transfer at a time. TLS certificates and host names are
// verified; http and https only; a transfer longer than the time-out or a body larger than the cap
// fails with an error text. Redirects from an https address must stay on https. Results are handed
// out in Pump on the caller's (main) thread.
class CurlHttpClient : public HttpClient {
  public:
    struct Options {
        long connectTimeoutMs = 10'000;
        long totalTimeoutMs = 10'000;
        std::size_t maxBodyBytes = 4u << 20;
        std::string userAgent = "Iceberry";
        std::string caFile;  // certificates to trust instead of the system's (empty: the system's)
    };

    CurlHttpClient() : CurlHttpClient(Options{}) {}
    explicit CurlHttpClient(Options options);
    ~CurlHttpClient() override;  // ends the running transfer and joins the worker

    std::shared_ptr<HttpRequest> Get(const std::string& url) override;
    std::shared_ptr<HttpRequest> Post(const std::string& url, std::string jsonBody) override;
    void Pump() override;

  private:
    struct Job {
        std::string url;
        std::weak_ptr<HttpRequest> request;  // gone: nobody waits, the transfer is cancelled
        HttpResult result;
        std::string body;  // what a POST sends
        bool post = false;
    };

    std::shared_ptr<HttpRequest> Start(std::shared_ptr<HttpRequest> request);
    void Work();
    HttpResult Transfer(const Job& job);

    Options options;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> pending;
    std::vector<Job> finished;
    std::vector<Job> delivering;  // the pump's own list, reused every frame
    bool stopping = false;
    std::thread worker;
};

}  // namespace engine
