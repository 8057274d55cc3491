#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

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
