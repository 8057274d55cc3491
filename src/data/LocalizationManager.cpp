/*
 * Keeps one manager behind a static pointer and looks texts up by row key, then by locale code as
 * the column name. Creating the manager also loads its table, so a caller of Instance can ask for
 * texts directly.
 */
#include "data/LocalizationManager.h"

#include "engine/app/TextResources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace ferrow {

LocalizationManager* LocalizationManager::instance = nullptr;

LocalizationManager* LocalizationManager::Live() {
    // A component can outlast the destruction of its object for a while; it counts as gone here,
    // so Instance makes a new one.
    if (instance && instance->gameObject() && instance->gameObject()->isDestroyed()) return nullptr;
    return instance;
}

LocalizationManager& LocalizationManager::Instance(engine::Scene& scene) {
    if (LocalizationManager* live = Live()) return *live;
    engine::GameObject* object = scene.CreateObject("LocalizationManager");
    instance = object->AddComponent<LocalizationManager>();
    instance->LoadLocalizedText("language");
    return *instance;
}

LocalizationManager::~LocalizationManager() {
    // A newer manager may already hold the pointer, which an older one must not clear.
    if (instance == this) instance = nullptr;
}

void LocalizationManager::LoadLocalizedText(std::string_view fileName) {
    // The old table goes even when nothing could be read.
    languageData = CSVReader::ReadWithFirstKey(fileName);
    if (!languageData.empty()) return;
    // A file that is there but gives no texts (empty, only a header, refused) is not a missing one.
    if (engine::TextResources::Exists(fileName))
        engine::Log::Error("[LocalizationManager]No texts read from file " + std::string(fileName));
    else
        engine::Log::Error("[LocalizationManager]Cannot find file");
}

std::string LocalizationManager::GetLocalizedValue(const std::string& key) const {
    auto row = languageData.find(key);
    if (row == languageData.end()) return missingTextString;
    auto cell = row->second.find(localeCode);
    if (cell == row->second.end()) return missingTextString;
    return CellText(cell->second);
}

}  // namespace ferrow
