#include "data/CSVReader.h"

#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>
#include <vector>

#include "engine/app/TextResources.h"
#include "engine/core/LogCapture.h"

using ferrow::CellText;
using ferrow::CellValue;
using ferrow::CSVReader;

namespace {
std::string Text(const CSVReader::Row& row, const std::string& column) {
    auto it = row.find(column);
    return it == row.end() ? "<none>" : CellText(it->second);
}
}  // namespace

TEST(CSVReader, ExpressionsAreTheDocumentedOnes) {
    EXPECT_EQ(CSVReader::LINE_SPLIT_RE, "\\r\\n|\\n\\r|\\n|\\r");
    EXPECT_EQ(CSVReader::SPLIT_RE, ",(?=(?:[^\"]*\"[^\"]*\")*(?![^\"]*\"))");
    EXPECT_EQ(CSVReader::TRIM_CHARS, "\"");
}

TEST(CSVReader, QuotedCommaStaysInTheCellAndQuotesGo) {
    auto table = CSVReader::ParseWithFirstKey("key,ko,en\ntitle,\"안녕, 펭귄\",Hello\n");
    ASSERT_EQ(table.size(), 1u);
    const auto& row = table.at("title");
    EXPECT_EQ(row.size(), 2u);  // the key column is not in the row
    EXPECT_EQ(std::get<std::string>(row.at("ko")), "안녕, 펭귄");
    EXPECT_EQ(std::get<std::string>(row.at("en")), "Hello");
}

TEST(CSVReader, LineBreaksOfEveryKindAndEmptyLines) {
    // CR LF and LF CR are one break each; a lone CR or LF too; the empty lines between are skipped.
    const std::string text = "key,en\r\na,1\n\rb,2\nc,3\rd,4\r\n\r\n,5\n\ne,6\n";
    auto table = CSVReader::ParseWithFirstKey(text);
    ASSERT_EQ(table.size(), 5u);
    for (auto [key, value] : {std::pair{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 6}})
        EXPECT_EQ(std::get<int>(table.at(key).at("en")), value) << key;
    EXPECT_EQ(CSVReader::Parse(text).size(), 5u);
}

TEST(CSVReader, HeaderOnlyOrNothingGivesEmptyTables) {
    for (const char* text : {"", "key,ko,en", "key,ko,en\n", "key,ko,en\r\n\r\n"}) {
        EXPECT_TRUE(CSVReader::ParseWithFirstKey(text).empty()) << text;
        EXPECT_TRUE(CSVReader::Parse(text).empty()) << text;
    }
}

TEST(CSVReader, KeysAndColumnNamesAreTakenAsTheyStand) {
    auto table = CSVReader::ParseWithFirstKey("key,\"ko\",en\n\"quoted\",가,b\nplain\\x,c,d\n");
    ASSERT_EQ(table.count("\"quoted\""), 1u);
    EXPECT_EQ(Text(table.at("\"quoted\""), "\"ko\""), "가");
    EXPECT_EQ(table.count("plain\\x"), 1u);
}

TEST(CSVReader, ShortAndLongRowsAndRepeatedKeys) {
    auto table = CSVReader::ParseWithFirstKey("key,ko,en\nshort,only ko\nlong,a,b,c,d\nsame,1,2\nsame,3,4\n");
    EXPECT_EQ(Text(table.at("short"), "ko"), "only ko");
    EXPECT_EQ(table.at("short").count("en"), 0u);
    EXPECT_EQ(table.at("long").size(), 2u);
    EXPECT_EQ(Text(table.at("same"), "ko"), "3");  // the later line wins

    auto rows = CSVReader::Parse("id,name,name\n1,first,second\n");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(std::get<int>(rows[0].at("id")), 1);  // Read keeps the first column
    EXPECT_EQ(Text(rows[0], "name"), "second");     // a repeated column name keeps the later cell
}

TEST(CSVReader, CellsAreCleanedAndTyped) {
    struct Case {
        const char* cell;
        int kind;  // variant index: 0 int, 1 float, 2 text
        const char* shown;
    };
    const Case cases[] = {
        {"007", 0, "7"},
        {"1.50", 1, "1.5"},
        {"a\\b", 2, "ab"},
        {"line\\nbreak", 2, "linenbreak"},
        {"\"\"quoted\"\"", 2, "quoted"},
        {"say \"hi\" now", 2, "say \"hi\" now"},
        {" 42 ", 0, "42"},
        {"+5", 0, "5"},
        {"+-5", 2, "+-5"},  // one sign at most
        {"-+5", 2, "-+5"},
        {"-2147483648", 0, "-2147483648"},
        {"2147483648", 1, "2147483648"},
        {"1,500", 1, "1500"},
        {"1e3", 1, "1000"},
        {".5", 1, "0.5"},
        {"-", 2, "-"},
        {"1e", 2, "1e"},
        {",5", 2, ",5"},
        {"1e99", 2, "1e99"},
        {"NaN", 2, "NaN"},
        {"12abc", 2, "12abc"},
        {"", 2, ""},
        {" ", 2, " "},
    };
    for (const Case& c : cases) {
        CellValue value = CSVReader::CleanCell(c.cell);
        EXPECT_EQ(static_cast<int>(value.index()), c.kind) << c.cell;
        EXPECT_EQ(CellText(value), c.shown) << c.cell;
    }
}

namespace {
// What the documented expressions give, as an expression engine finds them.
std::vector<std::string> ByExpression(std::string_view text, const std::regex& re) {
    std::vector<std::string> pieces;
    auto from = text.begin();
    for (std::cregex_iterator it(text.data(), text.data() + text.size(), re), end; it != end; ++it) {
        auto at = text.begin() + it->position(0);
        pieces.emplace_back(from, at);
        from = at + it->length(0);
    }
    pieces.emplace_back(from, text.end());
    return pieces;
}
std::vector<std::string> Strings(const std::vector<std::string_view>& views) {
    return {views.begin(), views.end()};
}
}  // namespace

// The one-pass splits give exactly what the documented expressions give, on every mix of the
// characters that matter (a small alphabet, so every arrangement of quotes, commas and breaks comes up).
TEST(CSVReader, SplitsAreThoseOfTheDocumentedExpressions) {
    const std::regex lineBreak(CSVReader::LINE_SPLIT_RE.begin(), CSVReader::LINE_SPLIT_RE.end());
    const std::regex splittingComma(CSVReader::SPLIT_RE.begin(), CSVReader::SPLIT_RE.end());
    std::mt19937 random(4090);
    const std::string alphabet = ",\"a\r\n\\";
    for (int n = 0; n < 20000; ++n) {
        std::string text(random() % 14, ' ');
        for (char& c : text) c = alphabet[random() % alphabet.size()];
        ASSERT_EQ(Strings(CSVReader::SplitLines(text)), ByExpression(text, lineBreak)) << text;
        for (auto line : CSVReader::SplitLines(text))
            ASSERT_EQ(Strings(CSVReader::SplitCells(line)), ByExpression(line, splittingComma)) << line;
    }
}

// A table is refused when it is far larger than any, and a line with more cells than any table has
// columns is skipped; both say so. Long lines of plain text are read as they are.
TEST(CSVReader, OversizedTablesAndLinesOfTooManyCellsAreRefused) {
    engine::LogCapture log;
    const std::string longText = "\"a," + std::string(100000, 'x') + "\"";
    const std::string text = "key,en\nlong," + longText + "\ncommas" +
                             std::string(CSVReader::MaxCellsPerLine, ',') + "\nok,fine\n";
    auto table = CSVReader::ParseWithFirstKey(text, "language");
    EXPECT_EQ(table.size(), 2u);
    EXPECT_EQ(Text(table.at("ok"), "en"), "fine");
    EXPECT_EQ(Text(table.at("long"), "en").size(), longText.size() - 2);
    EXPECT_EQ(log.Count("[CSVReader]language line 3 : 1025 cells, more than 1024; skipped"), 1);

    log.Clear();
    EXPECT_TRUE(
        CSVReader::ParseWithFirstKey("key,en\n" + std::string(CSVReader::MaxTableBytes, 'x'), "language")
            .empty());
    EXPECT_EQ(
        log.Count("[CSVReader]language : 4194311 bytes, more than the 4194304 a table may hold; not read"),
        1);
}

TEST(CSVReader, ReadsTextResourcesByName) {
    engine::TextResources::Register("csv-test", "key,ko,en\nhello,안녕,hi\n");
    auto table = CSVReader::ReadWithFirstKey("csv-test");
    EXPECT_EQ(Text(table.at("hello"), "ko"), "안녕");
    EXPECT_EQ(CSVReader::Read("csv-test").size(), 1u);
    EXPECT_TRUE(CSVReader::ReadWithFirstKey("no-such-table").empty());
    EXPECT_TRUE(CSVReader::Read("no-such-table").empty());
    engine::TextResources::ClearRegistered();
}
