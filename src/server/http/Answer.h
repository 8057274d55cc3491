#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace server {

// What the server says to a request: a status, headers and a body (text, or a file sent as it is).
struct Answer {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
    std::string file;  // a path: the body is the file's bytes
    std::uint64_t fileSize = 0;
    std::vector<std::pair<std::string, std::string>> headers;
    bool headOnly = false;  // a HEAD request: the headers of the body, without it

    static Answer Json(int status, std::string body) {
        Answer a;
        a.status = status;
        a.body = std::move(body);
        return a;
    }
    // {"status": "refused"|"error", "reason": ..., "detail": ...}
    static Answer Refusal(int status, const std::string& reason, const std::string& detail,
                          const char* kind = "refused");
    // The same, to be asked again after `seconds`: said in Retry-After and in the body ("retryAfter").
    static Answer Later(int status, const std::string& reason, const std::string& detail, int seconds);
};

}  // namespace server
