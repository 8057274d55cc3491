/*
 * Fills a label along two paths: Start runs a routine that waits for the locale, while Foresee
 * fills it early if there is nothing to wait for.
 */
#include "data/LocalizedText.h"

#include "data/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineWaits.h"
#include "engine/ui/Text.h"

namespace ferrow {

void LocalizedText::Start() {
    StartRoutine(Apply());
}

// Uses Live so that looking ahead creates no manager. A missing label passes silently here; Apply
// warns about it.
void LocalizedText::Foresee() {
    const LocalizationManager* manager = LocalizationManager::Live();
    if (!manager || manager->IsWait()) return;
    if (auto* label = GetComponent<engine::ui::Text>()) label->SetText(manager->GetLocalizedValue(key));
}

engine::Routine LocalizedText::Apply() {
    // Asked afresh each frame: the manager may be made again while this waits.
    while (LocalizationManager::Instance(*scene()).IsWait()) co_await engine::NextFrame{};
    auto* label = GetComponent<engine::ui::Text>();
    if (!label) {
        engine::Log::Warning("[LocalizedText]" + gameObject()->name() + " : text label is missing.");
        co_return;
    }
    label->SetText(LocalizationManager::Instance(*scene()).GetLocalizedValue(key));
}

}  // namespace ferrow
