/*
 * Runs HTTP transfers through the page's fetch and hands their results back from Pump. The script
 * side holds a table of jobs by number, which the EM_JS functions start, query, copy from and
 * delete, while the C++ side queues those numbers beside weak references to the requests. Start
 * adds to the back of the queue; Pump takes from the front, turns a finished job into an
 * HttpResult and then forgets it. A number may be read only between FetchStart and FetchForget,
 * because the reading functions look the job up without checking that it exists.
 */
#include "engine/web/FetchHttpClient.h"

#include <emscripten.h>

#include <cstdlib>

#include "engine/app/PlatformHttpClient.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// clang-format off
// The page keeps each transfer under its number until the game takes its result.
EM_JS(int, FetchStart, (const char* url, const char* jsonBody, int timeoutMs, double maxBytes), {
    var table = Module.iceberryFetches || (Module.iceberryFetches = {next: 1, jobs: {}});
    var id = table.next++;
    var job = {done: false, status: 0, body: null, error: "", crossOrigin: false, abort: null};
    table.jobs[id] = job;
    var target;
    try {
        // A relative address is resolved against the page, so "scores" on a page at /game/ becomes
        // /game/scores.
        target = new URL(UTF8ToString(url), location.href);
    } catch (e) {
        job.done = true;
        job.error = "not an address";
        return id;
    }
    if (target.protocol != "http:" && target.protocol != "https:") {
        // A refused request still gets a number and a finished job, so its failure reaches the
        // caller through Pump like any other result and never from inside Get or Post.
        job.done = true;
        job.error = "only http and https are fetched";
        return id;
    }
    if (target.origin != location.origin) {
        // An origin is scheme, host and port together, so the same host on another port counts as
        // another site. The flag is what makes FetchState answer 2.
        job.done = true;
        job.crossOrigin = true;
        job.error = "another site than the page (" + target.origin + ")";
        return id;
    }
    var controller = new AbortController();
    job.abort = function() { controller.abort(); };
    var timer = setTimeout(function() { job.timedOut = true; controller.abort(); }, timeoutMs);
    var tooLarge = "the answer is larger than " + maxBytes + " bytes";
    var init = {signal: controller.signal, credentials: "same-origin", cache: "no-store"};
    if (jsonBody) {
        // jsonBody is a pointer here, so only null means GET; a POST with an empty body still
        // comes through this branch.
        init.method = "POST";
        init.headers = {"Content-Type": "application/json"};
        init.body = UTF8ToString(jsonBody);
    }
    fetch(target.href, init)
        .then(function(response) {
            // Stored before the size checks, so an answer refused as too large still reports its
            // status.
            job.status = response.status;
            // Turns away a declared oversize before the body is read. A missing header counts as 0
            // and passes, which is why the real length is checked again below.
            if (Number(response.headers.get("Content-Length") || 0) > maxBytes) throw new Error(tooLarge);
            return response.arrayBuffer();
        })
        .then(function(bytes) {
            if (bytes.byteLength > maxBytes) throw new Error(tooLarge);
            job.body = new Uint8Array(bytes);
        })
        .catch(function(e) { job.error = job.timedOut ? "timed out after " + timeoutMs + " ms" : String(e.message || e); })
        .finally(function() { clearTimeout(timer); job.done = true; job.abort = null; });
    return id;
});

// 0 while running; 1 done; 2 done, refused as another site's.
EM_JS(int, FetchState, (int id), {
    const job = Module.iceberryFetches.jobs[id];
    return !job.done ? 0 : job.crossOrigin ? 2 : 1;
});
EM_JS(int, FetchStatus, (int id), { return Module.iceberryFetches.jobs[id].status; });
// -1 means no body was stored, 0 that the answer was empty; ResultOf copies in neither case.
EM_JS(int, FetchBodySize, (int id), {
    const body = Module.iceberryFetches.jobs[id].body;
    return body ? body.length : -1;
});
// out must have room for FetchBodySize bytes; no terminator is written.
EM_JS(void, FetchCopyBody, (int id, char* out), { HEAPU8.set(Module.iceberryFetches.jobs[id].body, out); });
// The text is allocated on the C heap and belongs to the caller, who must free it. The extra byte
// is for the terminator, which lengthBytesUTF8 leaves out.
EM_JS(char*, FetchError, (int id), {
    const text = Module.iceberryFetches.jobs[id].error;
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
// Aborts only a transfer still running, since a finished one has cleared its abort.
EM_JS(void, FetchForget, (int id), {
    const job = Module.iceberryFetches.jobs[id];
    if (job && job.abort) job.abort();
    delete Module.iceberryFetches.jobs[id];
});

// clang-format on

HttpResult ResultOf(const std::string& url, int id) {
    HttpResult result;
    result.status = FetchStatus(id);
    char* error = FetchError(id);
    const std::string why = error;
    std::free(error);
    // Any script-side error ends here without a body, whatever the status. An HTTP error such as
    // 404 goes on instead: its body is copied, ok stays false and errorText ends in "HTTP status
    // 404".
    if (!why.empty()) {
        result.errorText = url + ": " + why;
        return result;
    }
    const int size = FetchBodySize(id);
    if (size > 0) {
        result.body.resize(static_cast<std::size_t>(size));
        FetchCopyBody(id, result.body.data());
    }
    // A refusal keeps its body: it says why.
    result.ok = result.status >= 200 && result.status <= 299;
    if (!result.ok) result.errorText = url + ": HTTP status " + std::to_string(result.status);
    return result;
}

}  // namespace

std::unique_ptr<HttpClient> MakePlatformHttpClient() {
    return std::make_unique<FetchHttpClient>();
}

FetchHttpClient::FetchHttpClient(Options opts) : options(opts) {}

FetchHttpClient::~FetchHttpClient() {
    for (const Job& job : running) FetchForget(job.id);
}

std::shared_ptr<HttpRequest> FetchHttpClient::Get(const std::string& url) {
    return Start(std::make_shared<HttpRequest>(url));
}

std::shared_ptr<HttpRequest> FetchHttpClient::Post(const std::string& url, std::string jsonBody) {
    return Start(std::make_shared<HttpRequest>(url, std::move(jsonBody)));
}

std::shared_ptr<HttpRequest> FetchHttpClient::Start(std::shared_ptr<HttpRequest> request) {
    const bool post = request->method() == HttpRequest::Method::Post;
    const int id = FetchStart(request->url().c_str(), post ? request->body().c_str() : nullptr,
                              options.timeoutMs, static_cast<double>(options.maxBodyBytes));
    // Only a weak reference is queued, so the caller must keep the returned request for as long as
    // it wants the answer.
    running.push_back({id, request});
    return request;
}

void FetchHttpClient::Pump() {
    // Results are handed out in the order the requests were made, as the desktop's client does.
    while (!running.empty()) {
        Job& job = running.front();
        auto request = job.request.lock();
        // A request nobody holds any more counts as finished, so it is forgotten, and aborted if
        // still running, once it reaches the front.
        const int state = request ? FetchState(job.id) : 1;
        // An unfinished front holds back the rest: if job 2 is done while job 1 runs, neither is
        // delivered until job 1 ends.
        if (state == 0) break;
        if (request) {
            if (state == 2 && !toldCrossOrigin) {
                toldCrossOrigin = true;
                Log::Info(
                    "[FetchHttpClient]Requests to other sites than the page's are not made in the browser "
                    "(it "
                    "refuses their answers unless the site allows it): " +
                    request->url() + " and any like it fail at once");
            }
            request->Deliver(ResultOf(request->url(), job.id));
        }
        // The job stays queued and in the table until its result has been copied and delivered.
        FetchForget(job.id);
        running.pop_front();
    }
}

}  // namespace engine
