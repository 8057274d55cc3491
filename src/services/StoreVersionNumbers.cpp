/*
 * Splits a version text at its dots and converts each part with a strict integer parser that
 * reports failure by an empty optional instead of throwing.
 */
#include "services/StoreVersionNumbers.h"

#include <cstdint>

namespace {
// The range from tab to carriage return also takes in line feed, vertical tab and form feed.
bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
}  // namespace

std::optional<int> StoreVersionNumbers::ParseInt32(std::string_view text) {
    while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Blank text and a lone sign end here.
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Lets 2147483648 through so that -2147483648 can be read; without a minus the check after
        // the loop rejects it. Stopping here also keeps long digit runs from overflowing the
        // 64-bit value.
        if (value > 2147483648LL) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > 2147483647LL) return std::nullopt;
    return static_cast<int>(value);
}

bool StoreVersionNumbers::Parse(std::string_view versionText) {
    if (versionText.empty()) return false;
    int* targets[] = {&major, &minor, &patch};
    std::size_t index = 0;
    for (int* target : targets) {
        std::size_t dot = versionText.find('.', index);
        std::string_view part = versionText.substr(index, dot == std::string_view::npos ? dot : dot - index);
        std::optional<int> value = ParseInt32(part);
        if (!value) return false;
        *target = *value;
        if (dot == std::string_view::npos) break;
        // After a trailing dot the next part is empty: "1.2." sets major 1 and minor 2, then
        // fails.
        index = dot + 1;
    }
    return true;
}

std::string StoreVersionNumbers::Text() const {
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
}
