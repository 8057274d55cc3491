#include "server/http/Answer.h"

#include <nlohmann/json.hpp>

namespace server {

Answer Answer::Refusal(int status, const std::string& reason, const std::string& detail, const char* kind) {
    return Json(status, nlohmann::json{{"status", kind}, {"reason", reason}, {"detail", detail}}.dump(
                            -1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace server
