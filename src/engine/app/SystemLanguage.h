#pragma once
#include <string_view>

namespace engine {

// The device's language as the game knows it. Only Korean changes what the game shows; the others are
// named so the start-up log says what the device asked for.
enum class SystemLanguage {
    Unknown,
    English,
    Korean,
    Japanese,
    ChineseSimplified,
    ChineseTraditional,
    German,
    French,
    Spanish,
    Italian,
    Portuguese,
    Russian,
};

// "Korean", "English", ... as the start-up log writes them.
const char* SystemLanguageName(SystemLanguage language);
// From a locale's language code and optional country ("ko", "en", "zh" + "TW"); an empty code is
// English (a system without a preferred locale), an unknown one is Unknown.
SystemLanguage SystemLanguageFromLocale(std::string_view language, std::string_view country = {});

}  // namespace engine
