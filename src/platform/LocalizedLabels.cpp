/*
 * Add shows the English text at once; Apply looks up the translations later through plain
 * pointers, so labels must still exist then.
 */
#include "platform/LocalizedLabels.h"

#include "engine/ui/Text.h"
#include "platform/OverlayKit.h"

void LocalizedLabels::Add(engine::ui::Text* label, std::string key, std::string english) {
    label->SetText(english);
    entries.push_back({label, std::move(key), std::move(english)});
}

void LocalizedLabels::Apply() const {
    for (const Entry& e : entries) e.label->SetText(OverlayKit::Localized(e.key, e.english));
}
