/*
 * Compares formatted text with exact expected strings for zero-padded, digit-grouped and plain
 * holes, including holes that cannot be filled. Most checks use the variant that returns a new
 * string; the last test writes into a caller's buffer and checks that its storage is kept.
 */
#include "engine/core/Format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

using engine::Format;
using engine::FormatInto;

TEST(Format, MinutesAndSecondsPadToTwoDigits) {
    struct Case {
        int seconds;
        const char* text;
    };
    // The values sit on both sides of each carry: 599 is 9 * 60 + 59 and gives 09:59, while 600
    // gives 10:00.
    const Case cases[] = {{0, "00:00"},  {9, "00:09"},  {10, "00:10"},  {59, "00:59"},
                          {60, "01:00"}, {61, "01:01"}, {599, "09:59"}, {600, "10:00"}};
    for (const Case& c : cases)
        EXPECT_EQ(Format("{0:00}:{1:00}", c.seconds / 60, c.seconds % 60), c.text) << c.seconds;
    // More digits than the format asks for are all written.
    EXPECT_EQ(Format("{0:00}", 1234), "1234");
}

TEST(Format, GroupsDigitsInThreesWithAtLeastOneDigit) {
    struct Case {
        long long value;
        const char* text;
    };
    // 999 and 999999 have whole groups of three and must not get a leading comma. LLONG_MIN has no
    // positive counterpart in long long, so its digits cannot be obtained by simply negating it.
    const Case cases[] = {{0, "0"},
                          {7, "7"},
                          {999, "999"},
                          {1000, "1,000"},
                          {999999, "999,999"},
                          {1234567, "1,234,567"},
                          {2147483647, "2,147,483,647"},
                          {-1, "-1"},
                          {-1000, "-1,000"},
                          {-1234567, "-1,234,567"},
                          {LLONG_MIN, "-9,223,372,036,854,775,808"}};
    for (const Case& c : cases) EXPECT_EQ(Format("{0:#,##0}", c.value), c.text) << c.value;
    EXPECT_EQ(Format("{0:#,##0}", INT_MIN), "-2,147,483,648");
    // Larger than INT_MAX, so the argument must keep its unsigned value and not pass through int.
    EXPECT_EQ(Format("{0:#,##0}", 4000000000u), "4,000,000,000");
    // The sign does not count towards the two digits.
    EXPECT_EQ(Format("{0:00}", -5), "-05");
}

// Among the reals below, 2.5 rounds away from zero to 03, and -0.4 rounds to 00 without keeping
// its minus sign.
TEST(Format, PlainHolesKeepTheirMeaning) {
    EXPECT_EQ(Format("[InGameUI]SetSkillCost not implement. {0}", "Max"),
              "[InGameUI]SetSkillCost not implement. Max");
    EXPECT_EQ(Format("{1}-{0}-{1}", 1, std::string("b")), "b-1-b");
    EXPECT_EQ(Format("{0} {1}", true, 1.5), "True 1.5");
    EXPECT_EQ(Format("{0}", 1234567), "1234567");  // plain digits, no grouping
    // A float must be written with its own short digits; widened to double, 0.1f is about
    // 0.100000001.
    EXPECT_EQ(Format("{0}", 0.1f), "0.1");
    // Holes without an argument, or not holes at all, stay as written.
    EXPECT_EQ(Format("{2} {x} {} {0", 1), "{2} {x} {} {0");
    // A number format rounds a real to whole numbers and leaves texts alone.
    EXPECT_EQ(Format("{0:00}|{1:00}|{2:#,##0}", 2.5, -0.4f, "abc"), "03|00|abc");
    // An unknown format writes the value plainly.
    EXPECT_EQ(Format("{0:N2}", 12), "12");
}

TEST(Format, IntoReusesTheBufferItIsGiven) {
    std::string buffer;
    // The longest result here has 13 characters, so 32 leaves no reason to reallocate, and the
    // pointer taken next must still match at the end.
    buffer.reserve(32);
    const char* storage = buffer.data();
    FormatInto(buffer, "{0:00}:{1:00}", 10, 0);
    EXPECT_EQ(buffer, "10:00");
    FormatInto(buffer, "{0:#,##0}", 2147483647);
    EXPECT_EQ(buffer, "2,147,483,647");  // replaced, not appended
    EXPECT_EQ(buffer.data(), storage);
}
