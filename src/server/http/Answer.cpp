/*
 * Builds the JSON bodies of refusals and errors, passing them through Json for the status and
 * content type.
 */
#include "server/http/Answer.h"

#include <nlohmann/json.hpp>

namespace server {

Answer Answer::Refusal(int status, const std::string& reason, const std::string& detail, const char* kind) {
    // Invalid UTF-8 in the texts is replaced, where dump would by default throw.
    return Json(status, nlohmann::json{{"status", kind}, {"reason", reason}, {"detail", detail}}.dump(
                            -1, ' ', false, nlohmann::json::error_handler_t::replace));
}

Answer Answer::Later(int status, const std::string& reason, const std::string& detail, int seconds) {
    // A 429 is "refused"; another status, such as 503, is "error".
    Answer a = Json(status, nlohmann::json{{"status", status == 429 ? "refused" : "error"},
                                           {"reason", reason},
                                           {"detail", detail},
                                           {"retryAfter", seconds}}
                                .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    // Header and body carry the same seconds.
    a.headers.emplace_back("Retry-After", std::to_string(seconds));
    return a;
}

}  // namespace server
