/*
 * Writes five whole numbers as one space-separated text and reads them back by position, so Keep
 * and Read must change together.
 */
#include "server/store/TakenRound.h"

#include <charconv>

namespace server {

std::string TakenRound::Keep() const {
    return std::to_string(round) + " " + std::to_string(score) + " " + std::to_string(at) + " " +
           std::to_string(caught) + " " + std::to_string(spent);
}

std::optional<TakenRound> TakenRound::Read(std::string_view text) {
    std::int64_t values[5] = {};
    const char* p = text.data();
    const char* end = text.data() + text.size();
    for (std::int64_t& v : values) {
        while (p < end && *p == ' ') ++p;
        // from_chars skips no spaces itself, and it reports overflow or a missing number as an
        // error.
        auto [next, ec] = std::from_chars(p, end, v);
        if (ec != std::errc()) return std::nullopt;
        p = next;
    }
    // Anything after the fifth number, even a space, rejects the text.
    if (p != end) return std::nullopt;
    return TakenRound{values[0], values[1], values[2], values[3], values[4]};
}

}  // namespace server
