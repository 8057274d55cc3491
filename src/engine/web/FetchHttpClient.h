#pragma once
#include <cstddef>
#include <deque>
#include <memory>
#include <string>

#include "engine/app/HttpClient.h"

namespace engine {

// GET and POST through the browser's fetch. The browser runs the transfer (TLS, redirects, decoding); this
// caps the time and the body's size as the desktop client does, and hands results out in Pump. Requests to
// other sites than the page's are not sent: the browser would refuse their answers unless the site
// allowed it, so they fail at once, and the log says so once.
class FetchHttpClient : public HttpClient {
  public:
    struct Options {
        int timeoutMs = 10'000;
        std::size_t maxBodyBytes = 4u << 20;
    };

    FetchHttpClient() : FetchHttpClient(Options{}) {}
    explicit FetchHttpClient(Options options);
    ~FetchHttpClient() override;  // aborts what is still running

    std::shared_ptr<HttpRequest> Get(const std::string& url) override;
    std::shared_ptr<HttpRequest> Post(const std::string& url, std::string jsonBody) override;
    void Pump() override;

  private:
    struct Job {
        int id = 0;
        std::weak_ptr<HttpRequest> request;  // gone: nobody waits, the transfer is aborted
    };

    std::shared_ptr<HttpRequest> Start(std::shared_ptr<HttpRequest> request);

    Options options;
    std::deque<Job> running;  // in the order they were made
    bool toldCrossOrigin = false;
};

}  // namespace engine
