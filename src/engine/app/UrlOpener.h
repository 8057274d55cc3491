#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

// Opens a web page in the system's browser (the maker's other games, the store page). Only http and
// https links are opened: a link comes from settings or the network and must not start anything else.
// The SDL backend installs the real opener; until then, and in tests and --headless runs, the opener
// only logs and remembers the links, so a test can see what would have opened.
class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    // False when the link was refused (not http/https) or the system could not be asked; logged either way.
    bool Open(const std::string& url);

    // After every Open: whether the link was handed to the system (the game says so to the player, and
    // when it was not, copies the link for them: lastLink()).
    static Event<bool>& OpenedEvt();
    static const std::string& lastLink();

    static UrlOpener& Current();
    // nullptr goes back to the recording opener. The caller keeps ownership.
    static void Install(UrlOpener* opener);

    // What the recording opener was asked to open, oldest first; Clear for a new test.
    static const std::vector<std::string>& recorded();
    static void ClearRecorded();

    // http:// or https:// with a host and no control characters or spaces.
    static bool IsWebLink(std::string_view url);

  protected:
    virtual bool OpenWebLink(const std::string& url) = 0;
};

}  // namespace engine
