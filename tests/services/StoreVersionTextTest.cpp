/*
 * Checks the three steps that turn store text into a version: a scanner that pulls candidate texts
 * out of a page, a parser that reads up to three numbers from a text, and a reader that takes the
 * version from a JSON lookup. Each is tested alone with a table of inputs, and malformed input has
 * to give an empty or false result instead of an exception.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/StoreLookupReader.h"
#include "services/StorePageScanner.h"
#include "services/StoreVersionNumbers.h"

namespace {
// Runs the scanner until Next returns false and copies each view into a string, so the result does
// not depend on the page's lifetime.
std::vector<std::string> Candidates(std::string_view page) {
    std::vector<std::string> out;
    StorePageScanner scanner(page);
    std::string_view candidate;
    while (scanner.Next(candidate)) out.emplace_back(candidate);
    return out;
}
using Texts = std::vector<std::string>;
}  // namespace

TEST(StorePageScanner, FindsTheTextsAfterEachMarker) {
    struct Case {
        std::string page;
        Texts expected;
    };
    // A candidate starts two characters after the marker and runs to the next "<", so the first
    // row gives 1.0.3. Empty texts, dates and times are passed over and the scan goes on, whereas
    // a marker without a usable "<" stops it for good, even if a well-formed one follows.
    const Case cases[] = {
        {R"(<div class="htlgb">1.0.3</div>)", {"1.0.3"}},
        {R"(<span class="htlgb">Varies with device</span><span class="htlgb">2.5</span>)",
         {"Varies with device", "2.5"}},
        // Dates and times are not versions.
        {R"(<i class="htlgb">2021-09-30</i><i class="htlgb">12:00</i><i class="htlgb">3.1.4</i>)", {"3.1.4"}},
        {R"(<i class="htlgb"></i><i class="htlgb">7</i>)", {"7"}},
        // A marker with no "<" after it ends the scan.
        {R"(<i class="htlgb">1.2.3)", {}},
        {R"(<i class="htlgb">1.2.3</i> and then htlgb">4.5.6)", {"1.2.3"}},
        // A "<" closer than the marker's own two characters ends it too.
        {R"(htlgb<b>1.0</b> class="htlgb">2.0<)", {}},
        {"no marker at all", {}},
        {"", {}},
        {"htlgb", {}},
        // The next marker is looked for from the "<" on, so a marker inside a candidate is skipped.
        {R"(x="htlgb">a htlgb">b</i>)", {"a htlgb\">b"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Candidates(c.page), c.expected) << c.page;
}

// Parts are stored as they are read, so a false result can leave the numbers half changed: "1.x.3"
// sets major to 1, fails on x and leaves minor and patch alone. Missing parts are no failure, but
// an empty part is, as in "1." with its trailing dot. Anything after the third part is ignored.
TEST(StoreVersionNumbers, ParsesUpToThreeNumbersAndKeepsWhatItAlreadyRead) {
    struct Case {
        std::string text;
        bool ok;
        int major, minor, patch;
    };
    // Each case starts from 9.9.9, so a part that is missing or fails shows as a 9.
    const Case cases[] = {
        {"1.0.3", true, 1, 0, 3},
        {"2.5", true, 2, 5, 9},
        {"4", true, 4, 9, 9},
        {" 1 . 2 . 3 ", true, 1, 2, 3},
        {"1.2.3.4.5", true, 1, 2, 3},
        {"+1.-2.3", true, 1, -2, 3},
        {"", false, 9, 9, 9},
        {"Varies with device", false, 9, 9, 9},
        {"1.x.3", false, 1, 9, 9},
        {"1.", false, 1, 9, 9},
        {".5", false, 9, 9, 9},
        {"1.2.99999999999", false, 1, 2, 9},
        {"2147483647.-2147483648.0", true, 2147483647, -2147483648, 0},
        {"2147483648", false, 9, 9, 9},
        {"1.2.3a", false, 1, 2, 9},
    };
    for (const Case& c : cases) {
        StoreVersionNumbers n{9, 9, 9};
        EXPECT_EQ(n.Parse(c.text), c.ok) << c.text;
        EXPECT_EQ(n.major, c.major) << c.text;
        EXPECT_EQ(n.minor, c.minor) << c.text;
        EXPECT_EQ(n.patch, c.patch) << c.text;
    }
    // Starts from the defaults instead of 9.9.9, so the part that "2.5" leaves out is written as
    // 0.
    StoreVersionNumbers first;
    ASSERT_TRUE(first.Parse("2.5"));
    EXPECT_EQ(first.Text(), "2.5.0");
}

// The version must be a string inside an object that is the first element of the results array. A
// number such as 1.4, an object in place of the array, or JSON that is cut short all give no
// value.
TEST(StoreLookupReader, ReadsTheFirstResultsVersionOnly) {
    struct Case {
        std::string json;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {R"({"resultCount":1,"results":[{"version":"1.4.2","trackName":"x"}]})", "1.4.2"},
        {R"({"results":[{"version":"2.0"},{"version":"3.0"}]})", "2.0"},
        {R"({"resultCount":0,"results":[]})", std::nullopt},
        {R"({"results":[{"version":1.4}]})", std::nullopt},
        {R"({"results":{"version":"1.0"}})", std::nullopt},
        {R"({"results":["1.0"]})", std::nullopt},
        {R"({"results":[{"name":"1.0"}]})", std::nullopt},
        {R"([{"version":"1.0"}])", std::nullopt},
        {R"({"results":[{"version":"1.0"}])", std::nullopt},
        {"<html>not json</html>", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(StoreLookupReader::ReadVersion(c.json), c.expected) << c.json;
}
