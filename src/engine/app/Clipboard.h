#pragma once
#include <string>

namespace engine {

// The system clipboard (sharing copies its text here on the desktop). The SDL backend installs the real
// one at start-up; until then, and in tests and --headless runs, a clipboard in memory serves.
class Clipboard {
  public:
    virtual ~Clipboard() = default;
    // False when the system refused the text (it is logged).
    virtual bool SetText(const std::string& text) = 0;
    // The clipboard's text; empty when it holds none.
    virtual std::string GetText() = 0;

    static Clipboard& Current();
    // The clipboard Current() returns from now on; nullptr goes back to the one in memory. The caller
    // keeps ownership and uninstalls it before it dies.
    static void Install(Clipboard* clipboard);
};

}  // namespace engine
