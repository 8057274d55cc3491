#pragma once
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

#include "server/http/Answer.h"
#include "server/http/Request.h"

namespace server {

struct Shard;

// What serves the requests: how large a body each may have and how long its answer may take, and the
// answer itself, given to `respond` once (from any thread).
class Endpoints {
  public:
    virtual ~Endpoints() = default;
    virtual std::size_t BodyLimit(const std::string& method, const std::string& path) const = 0;
    virtual std::chrono::milliseconds TimeLimit(const std::string& method, const std::string& path) const = 0;
    // The route's name for the metrics ("rounds", "top", "static", ...).
    virtual std::string Route(const std::string& method, const std::string& path) const = 0;
    virtual void Handle(Shard& shard, Request request, std::function<void(Answer)> respond) = 0;
};

}  // namespace server
