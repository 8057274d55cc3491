#pragma once
#include <string>
#include <string_view>

namespace server {

// A request as the endpoints see it: the method, the path and query apart, the body, who sent it (the
// peer's address, or the client's as a trusted proxy names it) and the validators of a cached copy.
struct Request {
    std::string method;
    std::string path;
    std::string query;
    std::string body;
    std::string address;
    std::string ifNoneMatch;

    // A query parameter's value ("" when absent).
    std::string Parameter(std::string_view name) const;
};

}  // namespace server
