/*
 * Deactivates all listed objects, then activates the first entry that matches the current locale.
 */
#include "data/LocalizedObject.h"

#include "data/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace ferrow {

void LocalizedObject::Start() {
    if (objects.empty()) {
        engine::Log::Warning("[LocalizedObject]" + gameObject()->name() + " : objects is empty.");
        return;
    }
    // Hiding comes first in a loop of its own, so an object listed under two locales is not
    // switched off again after its match.
    for (const ObjectInfo& info : objects)
        if (info.obj) info.obj->SetActive(false);
    const std::string& locale = LocalizationManager::Instance(*scene()).LocaleCode();
    for (const ObjectInfo& info : objects) {
        if (info.localeCode != locale) continue;
        if (info.obj) info.obj->SetActive(true);
        return;
    }
    engine::Log::Warning("[LocalizedObject]" + gameObject()->name() + " : Not found locale code.");
}

}  // namespace ferrow
