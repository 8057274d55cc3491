#include "engine/core/LogText.h"

#include <gtest/gtest.h>

#include <string>

using engine::LogText;

TEST(LogText, QuotesEscapesAndCutsWhatIsEchoed) {
    struct Case {
        std::string text;
        std::size_t limit;
        std::string quoted;
    };
    const std::string korean = "\xED\x8E\xAD\xEA\xB7\x84";  // two Hangul syllables
    const Case cases[] = {
        {"plain words", 80, "'plain words'"},
        {"", 80, "''"},
        {"tab\tline\nreturn\r", 80, "'tab\\tline\\nreturn\\r'"},
        {"\x1b[31mred\a", 80, "'\\x1B[31mred\\x07'"},
        {"it's a\\b", 80, "'it\\'s a\\\\b'"},
        {"del\x7f", 80, "'del\\x7F'"},
        // Hangul stays readable; a broken sequence, a lone continuation byte and a C1 control do not pass.
        {korean, 80, "'" + korean + "'"},
        {"\xED\x8E", 80, "'\\xED\\x8E'"},
        {"\x80x", 80, "'\\x80x'"},
        {"\xC2\x9B"
         "2J",
         80, "'\\xC2\\x9B2J'"},
        {"\xC0\xAF", 80, "'\\xC0\\xAF'"},
        // The cut counts characters, never splits one, and says how long the whole text was.
        {std::string(100, 'a'), 80, "'" + std::string(80, 'a') + "...' (100 bytes)"},
        {korean + korean, 3, "'" + korean + "\xED\x8E\xAD" + "...' (12 bytes)"},
        {"abc", 3, "'abc'"},
    };
    for (const auto& c : cases) EXPECT_EQ(LogText::Quote(c.text, c.limit), c.quoted) << c.text;
    EXPECT_EQ(LogText::Escape("--\x1b[2J"), "--\\x1B[2J");
    EXPECT_EQ(LogText::Escape("it's"), "it's");
}
