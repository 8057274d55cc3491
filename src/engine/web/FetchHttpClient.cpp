#include "engine/web/FetchHttpClient.h"

#include <emscripten.h>

#include <cstdlib>

#include "engine/app/PlatformHttpClient.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// clang-format off
// The page keeps each transfer under its number until the game takes its result.
EM_JS(int, FetchStart, (const char* url, int timeoutMs, double maxBytes), {
    var table = Module.iceberryFetches || (Module.iceberryFetches = {next: 1, jobs: {}});
    var id = table.next++;
    var job = {done: false, status: 0, body: null, error: "", crossOrigin: false, abort: null};
    table.jobs[id] = job;
    var target;
    try {
        target = new URL(UTF8ToString(url), location.href);
    } catch (e) {
        job.done = true;
        job.error = "not an address";
        return id;
    }
    if (target.protocol != "http:" && target.protocol != "https:") {
        job.done = true;
        job.error = "only http and https are fetched";
        return id;
    }
    if (target.origin != location.origin) {
        job.done = true;
        job.crossOrigin = true;
        job.error = "another site than the page (" + target.origin + ")";
        return id;
    }
    var controller = new AbortController();
    job.abort = function() { controller.abort(); };
    var timer = setTimeout(function() { job.timedOut = true; controller.abort(); }, timeoutMs);
    var tooLarge = "the answer is larger than " + maxBytes + " bytes";
    fetch(target.href, {signal: controller.signal, credentials: "same-origin", cache: "no-store"})
        .then(function(response) {
            job.status = response.status;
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
EM_JS(int, FetchBodySize, (int id), {
    const body = Module.iceberryFetches.jobs[id].body;
    return body ? body.length : -1;
});
EM_JS(void, FetchCopyBody, (int id, char* out), { HEAPU8.set(Module.iceberryFetches.jobs[id].body, out); });
EM_JS(char*, FetchError, (int id), {
    const text = Module.iceberryFetches.jobs[id].error;
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
EM_JS(void, FetchForget, (int id), {
    const job = Module.iceberryFetches.jobs[id];
    if (job && job.abort) job.abort();
    delete Module.iceberryFetches.jobs[id];
});

// clang-format on

HttpResult ResultOf(int id) {
    HttpResult result;
    result.status = FetchStatus(id);
    const int size = FetchBodySize(id);
    if (size >= 0) {
        result.body.resize(static_cast<std::size_t>(size));
        if (size > 0) FetchCopyBody(id, result.body.data());
    }
    char* error = FetchError(id);
    result.errorText = error;
    std::free(error);
    if (result.errorText.empty() && (result.status < 200 || result.status > 299))
        result.errorText = "the server answered " + std::to_string(result.status);
    result.ok = result.errorText.empty();
    if (!result.ok) result.body.clear();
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
    auto request = std::make_shared<HttpRequest>(url);
    running.push_back(
        {FetchStart(url.c_str(), options.timeoutMs, static_cast<double>(options.maxBodyBytes)), request});
    return request;
}

void FetchHttpClient::Pump() {
    for (auto it = running.begin(); it != running.end();) {
        auto request = it->request.lock();
        const int state = request ? FetchState(it->id) : 1;
        if (state == 0) {
            ++it;
            continue;
        }
        if (request) {
            if (state == 2 && !toldCrossOrigin) {
                toldCrossOrigin = true;
                Log::Info(
                    "[FetchHttpClient]Requests to other sites than the page's are not made in the browser "
                    "(it "
                    "refuses their answers unless the site allows it): " +
                    request->url() + " and any like it fail at once");
            }
            request->Deliver(ResultOf(it->id));
        }
        FetchForget(it->id);
        it = running.erase(it);
    }
}

}  // namespace engine
