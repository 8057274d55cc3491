/*
 * Maps locale codes to the engine's language values, and those values to fixed names for the log.
 * Both directions are plain comparisons without state, so a new language needs an enumerator, a
 * case in the name switch and a code in the lookup.
 */
#include "engine/app/SystemLanguage.h"

#include <cctype>
#include <string>

namespace engine {
namespace {
std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, which a plain char can hold.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

const char* SystemLanguageName(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::English:
            return "English";
        case SystemLanguage::Korean:
            return "Korean";
        case SystemLanguage::Japanese:
            return "Japanese";
        case SystemLanguage::ChineseSimplified:
            return "ChineseSimplified";
        case SystemLanguage::ChineseTraditional:
            return "ChineseTraditional";
        case SystemLanguage::German:
            return "German";
        case SystemLanguage::French:
            return "French";
        case SystemLanguage::Spanish:
            return "Spanish";
        case SystemLanguage::Italian:
            return "Italian";
        case SystemLanguage::Portuguese:
            return "Portuguese";
        case SystemLanguage::Russian:
            return "Russian";
        case SystemLanguage::Unknown:
            // Leaves the switch for the shared return below, which also serves a value that
            // matches no enumerator.
            break;
    }
    return "Unknown";
}

SystemLanguage SystemLanguageFromLocale(std::string_view language, std::string_view country) {
    std::string code = Lower(language);
    // "C" and "POSIX" are the standard names of the neutral locale, so they count as English just
    // like an empty code.
    if (code.empty() || code == "c" || code == "posix") return SystemLanguage::English;
    if (code == "en") return SystemLanguage::English;
    if (code == "ko") return SystemLanguage::Korean;
    if (code == "ja") return SystemLanguage::Japanese;
    if (code == "zh") {
        // Country decides the script: "zh" with "TW" is lowered to "tw" and gives Traditional,
        // while "zh" with no country gives Simplified.
        std::string c = Lower(country);
        return c == "tw" || c == "hk" || c == "mo" ? SystemLanguage::ChineseTraditional
                                                   : SystemLanguage::ChineseSimplified;
    }
    if (code == "de") return SystemLanguage::German;
    if (code == "fr") return SystemLanguage::French;
    if (code == "es") return SystemLanguage::Spanish;
    if (code == "it") return SystemLanguage::Italian;
    if (code == "pt") return SystemLanguage::Portuguese;
    if (code == "ru") return SystemLanguage::Russian;
    return SystemLanguage::Unknown;
}

}  // namespace engine
