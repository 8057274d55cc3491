/*
 * Fills a label with its localized text and number, either ahead through Foresee when the locale
 * is settled, or from the routine that Start begins, which looks again each frame until it is.
 */
#include "data/LocalizedFormat.h"

#include "data/LocalizationManager.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineWaits.h"
#include "engine/ui/Text.h"

namespace ferrow {

void LocalizedFormat::Start() {
    if (!filled) StartRoutine(Apply());  // filled in ahead: nothing to make when it first shows
}

void LocalizedFormat::Foresee() {
    const LocalizationManager* manager = LocalizationManager::Live();
    if (manager && !manager->IsWait()) Fill();
}

engine::Routine LocalizedFormat::Apply() {
    while (LocalizationManager::Instance(*scene()).IsWait()) co_await engine::NextFrame{};
    Fill();
}

void LocalizedFormat::Fill() {
    if (auto* label = GetComponent<engine::ui::Text>())
        label->SetText(engine::Format(LocalizationManager::Instance(*scene()).GetLocalizedValue(key), value));
    // Set even when the object has no label, so Start does not try again.
    filled = true;
}

}  // namespace ferrow
