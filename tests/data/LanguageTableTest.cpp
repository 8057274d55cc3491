#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string_view>

#include "data/CSVReader.h"
#include "engine/app/AppPaths.h"
#include "engine/app/TextResources.h"

using ferrow::CellText;
using ferrow::CSVReader;

// The game's own table: every line has a key and a text in both locales, and keys are not repeated.
TEST(LanguageTable, EveryKeyHasKoreanAndEnglish) {
    engine::TextResources::ClearRegistered();
    const std::string text = engine::TextResources::Load("language");
    ASSERT_FALSE(text.empty()) << "assets/language.csv not found under " << engine::AppPaths::assetDir();
    ASSERT_EQ(text.rfind("key,ko,en\n", 0), 0u);
    auto table = CSVReader::ParseWithFirstKey(text, "language");
    std::set<std::string> keys;
    size_t lines = 0;
    for (const auto& row : CSVReader::Parse(text, "language")) {
        ++lines;
        const std::string key = CellText(row.at("key"));
        EXPECT_TRUE(keys.insert(key).second) << "repeated key " << key;
        for (const char* locale : {"ko", "en"}) {
            auto cell = row.find(locale);
            ASSERT_NE(cell, row.end()) << key << " has no " << locale;
            EXPECT_FALSE(CellText(cell->second).empty()) << key << " is empty in " << locale;
        }
    }
    EXPECT_EQ(table.size(), lines);
    EXPECT_EQ(CellText(table.at("share_best_score").at("ko")), "Iceberry 나의 최고 점수는 {0}점 입니다! ");
    EXPECT_EQ(CellText(table.at("share_best_score").at("en")), "Iceberry my best score is {0}! ");
    EXPECT_EQ(CellText(table.at("tutorial_body_2").at("en")),
              "Dodge the bombs! One touch, and it's game over.");
}

// Slips the reader would hide without a word: an unquoted comma splits a text into a cell beyond the
// header (dropped), a backslash vanishes, and a double quote at either end of a text is trimmed away.
TEST(LanguageTable, EveryLineReadsAsWritten) {
    engine::TextResources::ClearRegistered();
    const std::string text = engine::TextResources::Load("language");
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.find('\\'), std::string::npos) << "a backslash is dropped when read";
    const std::regex lineBreak(std::string(CSVReader::LINE_SPLIT_RE));
    const std::regex comma(std::string(CSVReader::SPLIT_RE));
    int number = 0;
    for (std::sregex_token_iterator line(text.begin(), text.end(), lineBreak, -1), end; line != end; ++line) {
        ++number;
        const std::string written = *line;
        if (written.empty()) continue;
        std::vector<std::string> cells(std::sregex_token_iterator(written.begin(), written.end(), comma, -1),
                                       std::sregex_token_iterator());
        EXPECT_EQ(cells.size(), 3u) << "line " << number << ": " << written;
        for (size_t i = 1; i < cells.size(); ++i) {
            std::string_view cell = cells[i];
            if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"')
                cell = cell.substr(1, cell.size() - 2);
            EXPECT_FALSE(!cell.empty() && (cell.front() == '"' || cell.back() == '"'))
                << "line " << number << ": a text that begins or ends with a double quote: " << written;
        }
    }
}
