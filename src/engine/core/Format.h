#pragma once
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/DecimalText.h"

namespace engine {

// Fills the numbered holes of a message pattern, as the game's texts and log lines are written:
// "{0}" is the value as it stands; "{0:00}" and "{0:#,##0}" are number formats, where each '0' is a
// digit always written (so "00" pads to two digits) and a ',' groups the digits in threes ("1,234,567").
// A number format on a text or a flag is ignored; a hole naming no argument stays as written.
namespace detail {

struct NumberFormat {
    int minDigits = 0;
    bool grouped = false;
};

// "" is the plain form; false when the text is not a number format of ours.
inline bool ParseNumberFormat(std::string_view spec, NumberFormat& format) {
    format = {};
    if (spec.empty()) {
        format.minDigits = 1;
        return true;
    }
    for (char c : spec) {
        if (c == '0')
            ++format.minDigits;
        else if (c == ',')
            format.grouped = true;
        else if (c != '#')
            return false;
    }
    return true;
}

inline void AppendMagnitude(std::string& out, std::uint64_t magnitude, bool negative, std::string_view spec) {
    NumberFormat format;
    if (!ParseNumberFormat(spec, format)) format = {1, false};
    char digits[24];
    int count = 0;
    for (std::uint64_t v = magnitude; v > 0; v /= 10) digits[count++] = static_cast<char>('0' + v % 10);
    while (count < format.minDigits && count < static_cast<int>(sizeof(digits))) digits[count++] = '0';
    if (negative && count > 0) out += '-';
    for (int i = count; i-- > 0;) {
        out += digits[i];
        if (format.grouped && i > 0 && i % 3 == 0) out += ',';
    }
}

template <class T>
void AppendInteger(std::string& out, T value, std::string_view spec) {
    using U = std::make_unsigned_t<T>;
    bool negative = value < 0;
    // The magnitude of the most negative value does not fit T: take it in the unsigned type.
    U magnitude = negative ? static_cast<U>(U(0) - static_cast<U>(value)) : static_cast<U>(value);
    AppendMagnitude(out, magnitude, negative, spec);
}

inline void AppendReal(std::string& out, double value, std::string_view spec) {
    NumberFormat format;
    if (!spec.empty() && ParseNumberFormat(spec, format) && std::isfinite(value) &&
        std::fabs(value) < 9.2e18) {
        // A number format shows whole numbers; halves round away from zero.
        double rounded = std::round(value);
        AppendMagnitude(out, static_cast<std::uint64_t>(std::fabs(rounded)), rounded < 0, spec);
        return;
    }
    char text[32];
    // Six significant digits, as a stream writes a double by default.
    auto result = DecimalText::General(text, text + sizeof(text), value, 6);
    out.append(text, result.ptr);
}

template <class T>
void AppendArg(std::string& out, const T& value, std::string_view spec) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        out += std::string_view(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        out += value ? "True" : "False";
    } else if constexpr (std::is_same_v<T, char>) {
        out += value;
    } else if constexpr (std::is_integral_v<T>) {
        AppendInteger(out, value, spec);
    } else if constexpr (std::is_floating_point_v<T>) {
        AppendReal(out, static_cast<double>(value), spec);
    } else {
        std::ostringstream stream;
        stream << value;
        out += stream.str();
    }
}

// Appends argument `index` of args; false when there is no such argument.
template <class... Args>
bool AppendIndexed(std::string& out, size_t index, std::string_view spec, const Args&... args) {
    size_t k = 0;
    bool found = false;
    (void)out, (void)index, (void)spec, (void)k;  // unused when there are no arguments
    ((k++ == index ? (AppendArg(out, args, spec), found = true) : false), ...);
    return found;
}

}  // namespace detail

// Writes the filled pattern into `out`, replacing what it held. A buffer kept between calls (a label's
// text, refreshed every second) is reused: nothing is allocated while the result fits its capacity.
template <class... Args>
void FormatInto(std::string& out, std::string_view pattern, const Args&... args) {
    out.clear();
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            size_t close = pattern.find('}', i);
            if (close != std::string_view::npos && close > i + 1) {
                std::string_view hole = pattern.substr(i + 1, close - i - 1);
                size_t colon = hole.find(':');
                std::string_view number = hole.substr(0, colon);
                std::string_view spec =
                    colon == std::string_view::npos ? std::string_view() : hole.substr(colon + 1);
                size_t index = 0;
                bool digits = !number.empty();
                for (char c : number) {
                    if (c < '0' || c > '9') {
                        digits = false;
                        break;
                    }
                    index = index * 10 + static_cast<size_t>(c - '0');
                }
                if (digits && detail::AppendIndexed(out, index, spec, args...)) {
                    i = close;
                    continue;
                }
            }
        }
        out += pattern[i];
    }
}

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    FormatInto(out, pattern, args...);
    return out;
}

}  // namespace engine
