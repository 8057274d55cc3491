/*
 * Supplies the version text, "0.0.0" when the build defines none, passes links to the installed
 * UrlOpener and resets the static facts.
 */
#include "engine/app/AppFacts.h"

#include "engine/app/UrlOpener.h"

#ifndef ICEBERRY_VERSION
#define ICEBERRY_VERSION "0.0.0"
#endif

namespace engine {

const std::string& AppFacts::version() {
    static const std::string text = ICEBERRY_VERSION;
    return text;
}

bool AppFacts::OpenURL(const std::string& url) {
    return UrlOpener::Current().Open(url);
}

// A pending quit is dropped too, so it cannot stop a later loop.
void AppFacts::Reset() {
    runtimePlatform = RuntimePlatform::Other;
    language = SystemLanguage::English;
    splashDone = true;
    quitAsked = false;
}

}  // namespace engine
