/*
 * Turns the text of a table cell into a typed value and back. TypedCell tries ParseInt32 first and
 * ParseFloat second, so text that neither takes stays text. Both readers check the characters
 * themselves, then hand a plain number to a library conversion that has to use up all of it.
 */
#include "data/CellValue.h"

#include <charconv>
#include <cmath>

#include "engine/core/DecimalText.h"

namespace ferrow {

namespace {

// The range from tab to carriage return also takes in line feed, vertical tab and form feed,
// whatever the C locale.
bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view TrimWhite(std::string_view s) {
    while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

std::string CellText(const CellValue& value) {
    if (const auto* i = std::get_if<int>(&value)) return std::to_string(*i);
    if (const auto* f = std::get_if<float>(&value)) {
        char buffer[32];
        auto result = engine::DecimalText::Shortest(buffer, buffer + sizeof(buffer), *f);
        return std::string(buffer, result.ptr);
    }
    return std::get<std::string>(value);
}

std::optional<int> ParseInt32(std::string_view text) {
    std::string_view s = TrimWhite(text);
    const size_t digitsFrom = !s.empty() && (s.front() == '+' || s.front() == '-') ? 1 : 0;  // one sign
    // Blank text and a lone sign end here, which also makes the later s.front() valid.
    if (s.size() == digitsFrom) return std::nullopt;
    for (size_t i = digitsFrom; i < s.size(); ++i)
        if (!IsDigit(s[i])) return std::nullopt;
    if (s.front() == '+') s.remove_prefix(1);  // the integer reader takes a minus sign only
    int value = 0;
    auto result = std::from_chars(s.data(), s.data() + s.size(), value);
    // 2147483648 is out of range and refused here, so TypedCell goes on to read it as a float.
    if (result.ec != std::errc() || result.ptr != s.data() + s.size()) return std::nullopt;
    return value;
}

std::optional<float> ParseFloat(std::string_view text) {
    std::string_view s = TrimWhite(text);
    std::string plain;  // the number without its group separators and plus sign
    plain.reserve(s.size());
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') plain += '-';
        ++i;
    }
    int digits = 0;
    // Commas count only after a first digit and their spacing is not checked: "1,234" gives 1234,
    // ",5" is refused.
    for (; i < s.size() && (IsDigit(s[i]) || (s[i] == ',' && digits > 0)); ++i) {
        if (s[i] == ',') continue;
        plain += s[i];
        ++digits;
    }
    if (i < s.size() && s[i] == '.') {
        plain += s[i++];
        // Digits on both sides share one count, so ".5" passes the check below and "." does not.
        for (; i < s.size() && IsDigit(s[i]); ++i, ++digits) plain += s[i];
    }
    if (digits == 0) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        plain += 'e';
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) plain += s[i++];
        const size_t exponentFrom = i;
        for (; i < s.size() && IsDigit(s[i]); ++i) plain += s[i];
        // An exponent mark needs digits of its own: "1e" and "1e+" are text.
        if (i == exponentFrom) return std::nullopt;
    }
    if (i != s.size()) return std::nullopt;
    float value = 0;
    auto result = engine::DecimalText::Read(plain.data(), plain.data() + plain.size(), value);
    if (result.ec != std::errc() || result.ptr != plain.data() + plain.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

CellValue TypedCell(std::string text) {
    if (auto i = ParseInt32(text)) return *i;
    if (auto f = ParseFloat(text)) return *f;
    return text;
}

}  // namespace ferrow
