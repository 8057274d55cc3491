#pragma once
#include <charconv>

namespace engine {

// Floating-point numbers written and read as text, exactly as std::to_chars and std::from_chars do
// it. The browser build's C++ library (libc++ 13) has neither for floating point; there the C library
// does the work (the `Portable` forms, built everywhere so that tests hold them to the standard's
// answers), elsewhere these are the standard's own functions.
class DecimalText {
  public:
    // The shortest text that reads back as the same float, fixed or scientific, whichever is shorter:
    // std::to_chars(first, last, value).
    static std::to_chars_result Shortest(char* first, char* last, float value);
    // `precision` significant digits, as printf's %g: std::to_chars(first, last, value, general, precision).
    static std::to_chars_result General(char* first, char* last, double value, int precision);
    // A number in the general format (no leading space or plus sign, no hexadecimal), as
    // std::from_chars(first, last, value): `value` is left alone unless the text starts with a number in
    // range.
    static std::from_chars_result Read(const char* first, const char* last, double& value);
    static std::from_chars_result Read(const char* first, const char* last, float& value);

    struct Portable {
        static std::to_chars_result Shortest(char* first, char* last, float value);
        static std::to_chars_result General(char* first, char* last, double value, int precision);
        static std::from_chars_result Read(const char* first, const char* last, double& value);
        static std::from_chars_result Read(const char* first, const char* last, float& value);
    };
};

}  // namespace engine
