#include "engine/core/DecimalText.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <version>

namespace engine {

// The standard's floating-point forms where the library has them (it then names the feature).
#if defined(__cpp_lib_to_chars)
std::to_chars_result DecimalText::Shortest(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}
std::to_chars_result DecimalText::General(char* first, char* last, double value, int precision) {
    return std::to_chars(first, last, value, std::chars_format::general, precision);
}
std::from_chars_result DecimalText::Read(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
std::from_chars_result DecimalText::Read(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}
#else
std::to_chars_result DecimalText::Shortest(char* first, char* last, float value) {
    return Portable::Shortest(first, last, value);
}
std::to_chars_result DecimalText::General(char* first, char* last, double value, int precision) {
    return Portable::General(first, last, value, precision);
}
std::from_chars_result DecimalText::Read(const char* first, const char* last, double& value) {
    return Portable::Read(first, last, value);
}
std::from_chars_result DecimalText::Read(const char* first, const char* last, float& value) {
    return Portable::Read(first, last, value);
}
#endif

namespace {

std::to_chars_result Put(char* first, char* last, const std::string& text) {
    if (static_cast<std::size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool StartsWithWord(const char* p, const char* last, const char* word) {
    for (; *word; ++p, ++word) {
        if (p == last || (*p | 0x20) != *word) return false;
    }
    return true;
}

// The length of the number at the start of [first, last) in the general format (0: none), and whether
// it is an infinity or a nan, which the C library is not asked about.
struct Scan {
    std::size_t length = 0;
    bool special = false;
    double specialValue = 0;
};

Scan ScanNumber(const char* first, const char* last) {
    const char* p = first;
    const bool negative = p != last && *p == '-';
    if (negative) ++p;
    Scan scan;
    if (StartsWithWord(p, last, "inf")) {
        p += StartsWithWord(p, last, "infinity") ? 8 : 3;
        scan = {static_cast<std::size_t>(p - first), true, negative ? -HUGE_VAL : HUGE_VAL};
        return scan;
    }
    if (StartsWithWord(p, last, "nan")) {
        p += 3;
        // "nan(chars)": letters, digits and underscores between the parentheses.
        if (p != last && *p == '(') {
            const char* q = p + 1;
            while (q != last && (IsDigit(*q) || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z') || *q == '_')) ++q;
            if (q != last && *q == ')') p = q + 1;
        }
        scan = {static_cast<std::size_t>(p - first), true, negative ? -std::nan("") : std::nan("")};
        return scan;
    }
    int digits = 0;
    while (p != last && IsDigit(*p)) ++p, ++digits;
    if (p != last && *p == '.') {
        ++p;
        while (p != last && IsDigit(*p)) ++p, ++digits;
    }
    if (digits == 0) return scan;
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* e = p + 1;
        if (e != last && (*e == '+' || *e == '-')) ++e;
        if (e != last && IsDigit(*e)) {
            while (e != last && IsDigit(*e)) ++e;
            p = e;
        }
    }
    scan.length = static_cast<std::size_t>(p - first);
    return scan;
}

template <class T>
std::from_chars_result ReadNumber(const char* first, const char* last, T& value) {
    const Scan scan = ScanNumber(first, last);
    if (scan.length == 0) return {first, std::errc::invalid_argument};
    const char* end = first + scan.length;
    if (scan.special) {
        value = static_cast<T>(scan.specialValue);
        return {end, std::errc()};
    }
    const std::string text(first, end);
    errno = 0;
    char* stop = nullptr;
    T read;
    if constexpr (sizeof(T) == sizeof(float))
        read = std::strtof(text.c_str(), &stop);
    else
        read = std::strtod(text.c_str(), &stop);
    // Too large, or so small that nothing but zero is left of it: out of range, the value untouched.
    if (errno == ERANGE && (std::isinf(read) || read == 0)) return {end, std::errc::result_out_of_range};
    value = read;
    return {end, std::errc()};
}

// The decimal digits of `value` (no point, no sign) and the power of ten of the first one.
struct Digits {
    std::string digits;
    int exponent = 0;
};

Digits ScientificDigits(float value, int count) {
    char text[48];
    std::snprintf(text, sizeof(text), "%.*e", count - 1, static_cast<double>(value));
    Digits d;
    const char* p = text;
    for (; *p && *p != 'e'; ++p)
        if (IsDigit(*p)) d.digits += *p;
    if (*p == 'e') d.exponent = std::atoi(p + 1);
    return d;
}

float Value(const Digits& d) {
    std::string text = d.digits + "e" + std::to_string(d.exponent - static_cast<int>(d.digits.size()) + 1);
    return std::strtof(text.c_str(), nullptr);
}

// The same count of digits one step up or down in the last digit.
Digits Step(Digits d, int by) {
    int i = static_cast<int>(d.digits.size()) - 1;
    if (by > 0) {
        while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            d.digits.pop_back();
            ++d.exponent;
        } else {
            ++d.digits[i];
        }
    } else {
        while (i >= 0 && d.digits[i] == '0') d.digits[i--] = '9';
        if (i < 0) return {};
        --d.digits[i];
        if (d.digits[0] == '0') {  // 1000 down to 0999: one digit fewer at the front
            d.digits.erase(d.digits.begin());
            d.digits.push_back('9');
            --d.exponent;
        }
    }
    return d;
}

// The shortest digits that read back as `value`; of several such, the nearest to it.
Digits ShortestDigits(float value) {
    const float magnitude = std::fabs(value);
    for (int count = 1; count < 9; ++count) {
        const Digits nearest = ScientificDigits(magnitude, count);
        if (Value(nearest) == magnitude) return nearest;
        // Where the float's neighbours are unevenly far (at a power of two), a number of this many digits
        // a little farther off on the wider side may still read back as the value.
        for (int by : {-1, 1}) {
            Digits other = Step(nearest, by);
            if (!other.digits.empty() && other.digits.size() == nearest.digits.size() &&
                Value(other) == magnitude)
                return other;
        }
    }
    return ScientificDigits(magnitude, 9);
}

// Fixed notation of the shortest digits. A whole number written without a point is as long whatever its
// last digits, and then the exact ones are written (the value is a whole number there: a float whose
// shortest digits end before the point either has no fraction or steps by more than one).
std::string Fixed(const Digits& d, float magnitude) {
    const int count = static_cast<int>(d.digits.size());
    if (d.exponent >= count - 1) {
        char text[64];
        std::snprintf(text, sizeof(text), "%.0f", static_cast<double>(magnitude));
        return text;
    }
    if (d.exponent >= 0) return d.digits.substr(0, d.exponent + 1) + "." + d.digits.substr(d.exponent + 1);
    return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
}

std::string Scientific(const Digits& d) {
    std::string out = d.digits.substr(0, 1);
    if (d.digits.size() > 1) out += "." + d.digits.substr(1);
    const int e = d.exponent < 0 ? -d.exponent : d.exponent;
    out += d.exponent < 0 ? "e-" : "e+";
    if (e < 10) out += '0';
    return out + std::to_string(e);
}

}  // namespace

std::to_chars_result DecimalText::Portable::Shortest(char* first, char* last, float value) {
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) return Put(first, last, sign + "nan");
    if (std::isinf(value)) return Put(first, last, sign + "inf");
    if (value == 0) return Put(first, last, sign + "0");
    const Digits d = ShortestDigits(value);
    const std::string fixed = Fixed(d, std::fabs(value)), scientific = Scientific(d);
    return Put(first, last, sign + (fixed.size() <= scientific.size() ? fixed : scientific));
}

std::to_chars_result DecimalText::Portable::General(char* first, char* last, double value, int precision) {
    char text[400];
    const int n = std::snprintf(text, sizeof(text), "%.*g", precision, value);
    if (n < 0) return {last, std::errc::value_too_large};
    return Put(first, last, std::string(text, static_cast<std::size_t>(n)));
}

std::from_chars_result DecimalText::Portable::Read(const char* first, const char* last, double& value) {
    return ReadNumber(first, last, value);
}

std::from_chars_result DecimalText::Portable::Read(const char* first, const char* last, float& value) {
    return ReadNumber(first, last, value);
}

}  // namespace engine
