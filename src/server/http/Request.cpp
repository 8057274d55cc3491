/*
 * Looks a parameter up by walking the raw query one '&'-separated piece at a time; the first match
 * wins.
 */
#include "server/http/Request.h"

namespace server {

std::string Request::Parameter(std::string_view name) const {
    size_t start = 0;
    while (start < query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        std::string_view pair(query.data() + start, end - start);
        const size_t equals = pair.find('=');
        // Without '=' the whole piece is the name.
        if (pair.substr(0, equals) == name)
            return equals == std::string_view::npos ? "" : std::string(pair.substr(equals + 1));
        start = end + 1;
    }
    return {};
}

}  // namespace server
