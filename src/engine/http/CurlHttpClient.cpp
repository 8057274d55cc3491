/*
 * Runs HTTP requests off the caller's thread and brings their results back to it. Get and Post
 * queue a job for the single worker, which takes jobs in order, runs each as a blocking curl
 * transfer and puts the outcome in a finished list; Pump then delivers that list on the thread
 * that calls it. One mutex guards both queues and the stop flag, and it is never held while a
 * transfer or a delivery runs. Dropping the last reference to a request cancels it, whether it is
 * still queued or already transferring.
 */
#include "engine/http/CurlHttpClient.h"

#include <curl/curl.h>

#include <cctype>
#include <mutex>
#include <string_view>

#include "engine/app/PlatformHttpClient.h"
#include "engine/core/Format.h"

namespace engine {

namespace {

std::once_flag curlGlobal;

// What the two curl callbacks share with Transfer. It lives on Transfer's stack and its pointers
// are borrowed, which works because curl_easy_perform blocks until the last callback has returned.
struct TransferState {
    std::string body;
    std::size_t maxBody = 0;
    bool overCap = false;
    const std::weak_ptr<HttpRequest>* request = nullptr;
    const bool* stopping = nullptr;
    std::mutex* mutex = nullptr;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* state = static_cast<TransferState*>(user);
    size_t bytes = size * count;
    // Tested before appending, so the stored body never passes the cap. With a cap of 4194304 and
    // 4190000 bytes held, a chunk of 16384 would make 4206384 and is refused; a body of exactly
    // the cap is accepted.
    if (state->body.size() + bytes > state->maxBody) {
        state->overCap = true;
        return 0;  // curl ends the transfer with a write error
    }
    state->body.append(data, bytes);
    return bytes;
}

// curl calls this repeatedly during a transfer, on the worker thread; a non-zero return aborts it.
// That is how an abandoned request or the destructor ends a transfer without waiting for the
// time-out.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* state = static_cast<TransferState*>(user);
    if (state->request->expired()) return 1;
    std::lock_guard lock(*state->mutex);
    return *state->stopping ? 1 : 0;
}

bool IsHttps(const std::string& url) {
    constexpr std::string_view scheme = "https://";
    if (url.size() < scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
}

struct EasyHandle {
    CURL* handle = curl_easy_init();
    curl_slist* headers = nullptr;
    ~EasyHandle() {
        // The handle goes first because it still refers to the header list, which curl does not
        // copy.
        if (handle) curl_easy_cleanup(handle);
        if (headers) curl_slist_free_all(headers);
    }
};

// Adds a header line; the list stays as it was when curl cannot.
curl_slist* Append(curl_slist* list, const char* line) {
    curl_slist* longer = curl_slist_append(list, line);
    return longer ? longer : list;
}

}  // namespace

std::unique_ptr<HttpClient> MakePlatformHttpClient() {
    return std::make_unique<CurlHttpClient>();
}

CurlHttpClient::CurlHttpClient(Options opts) : options(std::move(opts)) {
    std::call_once(curlGlobal, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // Started last, since Work uses the queues, the mutex and the options at once.
    worker = std::thread([this] { Work(); });
}

CurlHttpClient::~CurlHttpClient() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    // Waits for the running transfer to notice the flag through Progress. Jobs still queued are
    // dropped and their requests get no result.
    worker.join();
}

std::shared_ptr<HttpRequest> CurlHttpClient::Get(const std::string& url) {
    return Start(std::make_shared<HttpRequest>(url));
}

std::shared_ptr<HttpRequest> CurlHttpClient::Post(const std::string& url, std::string jsonBody) {
    return Start(std::make_shared<HttpRequest>(url, std::move(jsonBody)));
}

std::shared_ptr<HttpRequest> CurlHttpClient::Start(std::shared_ptr<HttpRequest> request) {
    {
        std::lock_guard lock(mutex);
        const bool post = request->method() == HttpRequest::Method::Post;
        // The job copies the address and body but holds the request weakly, so the queue does not
        // keep an abandoned request alive.
        pending.push_back(Job{request->url(), request, {}, post ? request->body() : std::string(), post});
    }
    wake.notify_one();
    return request;
}

void CurlHttpClient::Pump() {
    {
        std::lock_guard lock(mutex);
        if (finished.empty()) return;
        // Swapped out so that delivery runs unlocked: a handler that starts another request needs
        // this same mutex in Start.
        delivering.swap(finished);
    }
    for (Job& job : delivering)
        if (auto request = job.request.lock()) request->Deliver(std::move(job.result));
    delivering.clear();
}

void CurlHttpClient::Work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || !pending.empty(); });
            if (stopping) return;
            job = std::move(pending.front());
            pending.pop_front();
        }
        if (job.request.expired()) continue;
        // Must run without the lock, because Progress takes the same mutex on this thread.
        job.result = Transfer(job);
        std::lock_guard lock(mutex);
        finished.push_back(std::move(job));
    }
}

HttpResult CurlHttpClient::Transfer(const Job& job) {
    HttpResult result;
    EasyHandle easy;
    if (!easy.handle) {
        result.errorText = "could not start an HTTP transfer";
        return result;
    }
    CURL* curl = easy.handle;
    TransferState state;
    state.maxBody = options.maxBodyBytes;
    state.request = &job.request;
    state.stopping = &stopping;
    state.mutex = &mutex;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A secure address stays secure: its redirects may lead to https only, never down to plain http.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, IsHttps(job.url) ? "https" : "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, options.caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");  // the cap applies to the decoded body
    // Refuses early when the server announces too large a size; WriteBody catches bodies of
    // unannounced size and those that grow when decompressed.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_USERAGENT, options.userAgent.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &state);
    // Without this curl never calls Progress, and cancelling would not work.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &state);
    if (job.post) {
        // The body is sent as it is; no "Expect: 100-continue" round trip before it.
        easy.headers = Append(easy.headers, "Content-Type: application/json");
        easy.headers = Append(easy.headers, "Expect:");
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, easy.headers);
        // The explicit size lets the body contain zero bytes. curl keeps only a pointer to the
        // data, so the job must outlive the transfer.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, job.body.c_str());
        // A redirected POST stays a POST (curl would turn it into a GET after a 301 or 302).
        curl_easy_setopt(curl, CURLOPT_POSTREDIR, static_cast<long>(CURL_REDIR_POST_ALL));
    }

    CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    result.status = static_cast<int>(status);

    // Checked before the general error, as a refused write would otherwise be reported only as a
    // write failure.
    if (state.overCap || code == CURLE_FILESIZE_EXCEEDED) {
        result.errorText = Format("{0}: the answer is larger than {1} bytes", job.url, options.maxBodyBytes);
    } else if (code != CURLE_OK) {
        result.errorText =
            Format("{0}: {1}", job.url, errorBuffer[0] ? errorBuffer : curl_easy_strerror(code));
    } else if (status < 200 || status > 299) {
        // curl counts a 404 or 500 as a completed transfer, so the status has to be judged here.
        result.errorText = Format("{0}: HTTP status {1}", job.url, status);
        result.body = std::move(state.body);  // a refusal says why in its body
    } else {
        result.ok = true;
        result.body = std::move(state.body);
    }
    return result;
}

}  // namespace engine
