/*
 * Sets the first sprite listed for the current locale on the object's image, and only warns when
 * something needed for that is missing.
 */
#include "data/LocalizedImage.h"

#include "data/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

namespace ferrow {

void LocalizedImage::Start() {
    if (sprites.empty()) {
        engine::Log::Warning("[LocalizedImage]" + gameObject()->name() + " : sprites is empty.");
        return;
    }
    // The locale is read at once without asking IsWait, so it must be settled before this object
    // starts.
    const std::string& locale = LocalizationManager::Instance(*scene()).LocaleCode();
    for (const SpriteInfo& info : sprites) {
        if (info.localeCode != locale) continue;
        if (auto* image = GetComponent<engine::ui::Image>())
            image->SetSprite(info.sprite);
        else
            engine::Log::Warning("[LocalizedImage]" + gameObject()->name() + " : image is missing.");
        return;
    }
    engine::Log::Warning("[LocalizedImage]" + gameObject()->name() + " : Not found locale code.");
}

}  // namespace ferrow
