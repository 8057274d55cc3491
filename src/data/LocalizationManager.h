#pragma once
#include <map>
#include <string>
#include <string_view>

#include "data/CSVReader.h"
#include "engine/core/Behaviour.h"

namespace engine {
class Scene;
}

namespace ferrow {

// The localization table and the locale the game shows its texts in ("ko" or "en"). One live manager,
// a component of the scene object "LocalizationManager", made on first use.
//
// Instance takes the scene to create the manager in when there is none yet: a localized element passes
// its own scene, the start-up its own. Scenes loaded on top of each other share one world, so the first
// user's scene holds the manager for everyone; when that object is destroyed, the next use makes a new one.
class LocalizationManager : public engine::Behaviour {
  public:
    static constexpr const char* missingTextString = "Localized text not found";

    static LocalizationManager& Instance(engine::Scene& scene);
    // The live manager, or nullptr; creates nothing.
    static LocalizationManager* Live();

    ~LocalizationManager() override;

    // Replaces the table with the text resource fileName (e.g. "language").
    void LoadLocalizedText(std::string_view fileName);
    const std::string& LocaleCode() const { return localeCode; }
    void SetLocaleCode(std::string localCode) { localeCode = std::move(localCode); }
    // The locale is final: localized texts waiting for it fill in.
    void SetComplete() { isWait = false; }
    bool IsWait() const { return isWait; }

    // The text of key in the current locale (a number cell as its decimal text), or missingTextString.
    std::string GetLocalizedValue(const std::string& key) const;

  private:
    std::map<std::string, CSVReader::Row> languageData;
    std::string localeCode = "en";
    bool isWait = true;

    static LocalizationManager* instance;
};

}  // namespace ferrow
