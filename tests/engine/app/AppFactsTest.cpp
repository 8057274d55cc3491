/*
 * Checks what the application asks of its surroundings: the build's version, the language taken
 * from the locale, opening links and the clipboard. Links and clipboard are tested through
 * recorded or in-memory state, so no browser or desktop is needed.
 */
#include "engine/app/AppFacts.h"

#include <gtest/gtest.h>

#include "engine/app/Clipboard.h"
#include "engine/app/UrlOpener.h"
#include "engine/core/LogCapture.h"

using namespace engine;

TEST(AppFacts, VersionComesFromTheBuild) {
    EXPECT_FALSE(AppFacts::version().empty());
    EXPECT_NE(AppFacts::version(), "0.0.0");
}

TEST(SystemLanguage, KoreanOnlyForKo) {
    struct Case {
        const char* language;
        const char* country;
        SystemLanguage expected;
    };
    // Case does not matter for the language code. The country decides only between the two Chinese
    // scripts here. An empty locale counts as English, while an unlisted language is Unknown.
    const Case cases[] = {
        {"ko", "KR", SystemLanguage::Korean},
        {"KO", "", SystemLanguage::Korean},
        {"en", "US", SystemLanguage::English},
        {"", "", SystemLanguage::English},
        {"ja", "JP", SystemLanguage::Japanese},
        {"zh", "CN", SystemLanguage::ChineseSimplified},
        {"zh", "TW", SystemLanguage::ChineseTraditional},
        {"tlh", "", SystemLanguage::Unknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SystemLanguageFromLocale(c.language, c.country), c.expected) << c.language;
    EXPECT_STREQ(SystemLanguageName(SystemLanguage::Korean), "Korean");
    EXPECT_STREQ(SystemLanguageName(SystemLanguage::English), "English");
}

TEST(UrlOpener, OpensOnlyWebLinks) {
    // The record is shared by the whole process, so it is emptied first.
    UrlOpener::ClearRecorded();
    LogCapture capture;
    EXPECT_TRUE(AppFacts::OpenURL("https://play.example.com/store/apps/dev?id=1"));
    EXPECT_TRUE(AppFacts::OpenURL("http://example.com"));
    // Rejected besides other schemes: a missing host, white space or a line break inside, and a
    // leading dash.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://", "https:///x",
                            "-https://x", "https://a b", "https://x\n--help", "ftp://x"})
        EXPECT_FALSE(AppFacts::OpenURL(bad)) << bad;
    // Refused links leave no trace in the record.
    EXPECT_EQ(UrlOpener::recorded(), (std::vector<std::string>{"https://play.example.com/store/apps/dev?id=1",
                                                               "http://example.com"}));
    EXPECT_TRUE(capture.Contains("only http and https links are opened"));
}

TEST(Clipboard, KeepsTextInMemoryWithoutABackend) {
    EXPECT_TRUE(Clipboard::Current().SetText("best score 120"));
    EXPECT_EQ(Clipboard::Current().GetText(), "best score 120");
}
