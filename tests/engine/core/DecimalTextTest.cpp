// The browser build writes and reads floating-point numbers with DecimalText's portable forms; natively
// the standard library does. These hold the portable forms to the standard's answers, character for
// character, so a number in a trace or a table reads the same in both builds.
#include "engine/core/DecimalText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

using engine::DecimalText;

namespace {

// Without a precision, to_chars gives the shortest text that reads back as the same float. It
// writes no terminator, so the string ends at r.ptr.
std::string StdShortest(float v) {
    char text[64];
    auto r = std::to_chars(text, text + sizeof(text), v);
    return std::string(text, r.ptr);
}
std::string PortableShortest(float v) {
    char text[64];
    auto r = DecimalText::Portable::Shortest(text, text + sizeof(text), v);
    // A default errc means success; a buffer found too small would show here.
    EXPECT_EQ(r.ec, std::errc());
    return std::string(text, r.ptr);
}
// The precision counts significant digits, as in printf's %g, not digits after the point.
std::string StdGeneral(double v, int precision) {
    char text[400];
    auto r = std::to_chars(text, text + sizeof(text), v, std::chars_format::general, precision);
    return std::string(text, r.ptr);
}
std::string PortableGeneral(double v, int precision) {
    char text[400];
    auto r = DecimalText::Portable::General(text, text + sizeof(text), v, precision);
    EXPECT_EQ(r.ec, std::errc());
    return std::string(text, r.ptr);
}

// Where reading stops, whether it fails, and the value read (left alone on a failure).
template <class T>
void ExpectReadAsTheStandard(const char* text, const char* type) {
    // The end is the terminator's place, so the empty case is an empty range rather than a null
    // pointer.
    const char* end = text + std::strlen(text);
    // Both start from the same odd value to show that a failure writes nothing: "e5" holds no
    // number, so the standard leaves 42, and a portable form that stored 0 would differ.
    T expected = 42, got = 42;
    auto e = std::from_chars(text, end, expected);
    auto g = DecimalText::Portable::Read(text, end, got);
    EXPECT_EQ(g.ec, e.ec) << type << " " << text;
    // Compared as offsets so that a failure prints a position: "12abc" must stop at 2 and "1e+x"
    // at 1, before the unfinished exponent.
    EXPECT_EQ(g.ptr - text, e.ptr - text) << type << " " << text;
    // NaN is unequal to itself, so for it the error code and the stopping place are what is
    // compared.
    if (!std::isnan(expected)) {
        EXPECT_EQ(got, expected) << type << " " << text;
    }
}

float FromBits(std::uint32_t bits) {
    float v;
    // Copying the bytes is the defined way to see an integer's bits as a float; a pointer cast
    // would break the aliasing rules.
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

}  // namespace

TEST(DecimalText, ShortestFloatIsTheStandardsText) {
    // Many of these sit near the choice between plain and exponent form, where the shorter text
    // wins: 1e6f is "1e+06", not "1000000", while 16777216 stays plain. 1e-45f and 1.4e-45f are
    // the same float, the smallest above zero.
    const float cases[] = {0.0f,
                           -0.0f,
                           1.0f,
                           -1.0f,
                           0.1f,
                           0.5f,
                           1.5f,
                           2.0f,
                           10.0f,
                           100.0f,
                           1e6f,
                           1e7f,
                           123456.7f,
                           16777216.0f,
                           3.4028235e38f,
                           1.17549435e-38f,
                           1e-45f,
                           1.4e-45f,
                           0.3f,
                           2.5e-5f,
                           1e-4f,
                           1e-5f,
                           9.999999e-5f,
                           4.2f,
                           1234.5f,
                           8.589973e9f,
                           1e21f,
                           5.21f,
                           1.78f,
                           std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity()};
    for (float v : cases) EXPECT_EQ(PortableShortest(v), StdShortest(v)) << StdShortest(v);
    // Powers of two (where a float's neighbours are unevenly far) and a sweep over every exponent.
    for (int e = -149; e <= 127; ++e) {
        // From the smallest denormal, 2^-149, to the largest power of two a float holds. Around 1
        // the next float down is 2^-24 away and the next one up 2^-23, so the range of texts that
        // read back as 1 is lopsided.
        const float p = std::ldexp(1.0f, e);
        EXPECT_EQ(PortableShortest(p), StdShortest(p)) << "2^" << e;
    }
    // 0x7f800000 is infinity, so the sweep covers finite floats from zero up. The step gives about
    // 519 values for each exponent, some 132,000 in total, and being odd it varies the low bits
    // too.
    for (std::uint32_t bits = 0; bits < 0x7f800000u; bits += 0x3f1fu) {
        const float v = FromBits(bits);
        // Stops at the first mismatch, as one mistake could otherwise print thousands.
        ASSERT_EQ(PortableShortest(v), StdShortest(v)) << "bits " << bits;
    }
}

TEST(DecimalText, GeneralIsTheStandardsText) {
    // Values where the form changes or rounding carries: at precision 6, 123456 stays plain,
    // 1234567 becomes "1.23457e+06", and 999999.5 rounds up to a seventh digit and so becomes
    // "1e+06".
    const double cases[] = {0.0,
                            -0.0,
                            1.0,
                            0.1,
                            123456.0,
                            1234567.0,
                            0.0001,
                            0.00001,
                            1e100,
                            -2.5e-300,
                            3.14159265358979,
                            1e15,
                            999999.5,
                            0.5,
                            2.0 / 3.0,
                            std::numeric_limits<double>::infinity(),
                            std::nan("")};
    // 17 digits tell any two doubles apart and show what shorter texts hide: 0.1 comes out as
    // 0.10000000000000001.
    for (double v : cases)
        for (int precision : {1, 6, 17})
            EXPECT_EQ(PortableGeneral(v, precision), StdGeneral(v, precision)) << v;
}

TEST(DecimalText, ReadingStopsAndFailsWhereTheStandardDoes) {
    // The standard's reader is stricter than strtod: it takes no leading plus or blank, so "+1"
    // and " 1" fail at offset 0, and "0x10" reads as 0 and stops at the x.
    const char* cases[] = {"0",
                           "-0",
                           "1",
                           "1.5",
                           ".5",
                           "5.",
                           "-.5",
                           "1e3",
                           "1E-3",
                           "1e",
                           "1e+",
                           "1e+x",
                           "12abc",
                           "+1",
                           " 1",
                           "",
                           "-",
                           ".",
                           "e5",
                           "0x10",
                           "inf",
                           "-Infinity",
                           "nan",
                           "nan(123)",
                           "nan(",
                           "1e400",
                           "-1e400",
                           "1e-400",
                           "4.9e-324",
                           "1e-310",
                           "3.4028236e38",
                           "1e-46",
                           "0.000000000000000000000000000000000000000000001",
                           "123456789012345678901234567890"};
    for (const char* text : cases) {
        // The type has to be given, as no argument shows it; the string names it in a failure.
        ExpectReadAsTheStandard<double>(text, "double");
        // The same texts can end differently as floats: 3.4028236e38 is an ordinary double but
        // lies just past the largest float, and 1e-46 is too small for one.
        ExpectReadAsTheStandard<float>(text, "float");
    }
}
