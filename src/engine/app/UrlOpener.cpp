/*
 * Open filters a link, passes it to the OpenWebLink of the opener it is called on, and raises
 * OpenedEvt with the result, whether the link was refused or not. Current gives the installed
 * opener or, without one, a fallback that records the link and reports success. The last link, the
 * event and the recorded list are shared by all openers and have no lock.
 */
#include "engine/app/UrlOpener.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
std::vector<std::string>& Recorded() {
    static std::vector<std::string> urls;
    return urls;
}

class RecordingUrlOpener final : public UrlOpener {
  protected:
    bool OpenWebLink(const std::string& url) override {
        Recorded().push_back(url);
        return true;
    }
};

RecordingUrlOpener& Fallback() {
    static RecordingUrlOpener opener;
    return opener;
}
UrlOpener* installed = nullptr;
std::string& LastLink() {
    static std::string link;
    return link;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}
}  // namespace

bool UrlOpener::IsWebLink(std::string_view url) {
    std::string_view rest;
    if (StartsWith(url, "https://"))
        rest = url.substr(8);
    else if (StartsWith(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    if (rest.empty() || rest[0] == '/' || rest[0] == '?' || rest[0] == '#') return false;
    // Where char is signed, UTF-8 bytes above 0x7f are negative; without the cast they would count
    // as control characters.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    return true;
}

Event<bool>& UrlOpener::OpenedEvt() {
    static Event<bool> evt;
    return evt;
}

const std::string& UrlOpener::lastLink() {
    return LastLink();
}

bool UrlOpener::Open(const std::string& url) {
    // Stored before the check, so a listener told false can still read the refused link.
    LastLink() = url;
    if (!IsWebLink(url)) {
        Log::Warning("Not opening \"" + url + "\": only http and https links are opened");
        OpenedEvt().Raise(false);
        return false;
    }
    Log::Info("Opening URL : " + url);
    const bool opened = OpenWebLink(url);
    OpenedEvt().Raise(opened);
    return opened;
}

UrlOpener& UrlOpener::Current() {
    return installed ? *installed : static_cast<UrlOpener&>(Fallback());
}
void UrlOpener::Install(UrlOpener* opener) {
    installed = opener;
}
const std::vector<std::string>& UrlOpener::recorded() {
    return Recorded();
}
void UrlOpener::ClearRecorded() {
    Recorded().clear();
}

}  // namespace engine
