#pragma once
#include <string>

// The system's share sheet: a text, or a link with a subject, handed to whatever the player shares
// with. A phone opens its share dialog; the desktop copies to the clipboard (ClipboardShareSheet).
class ShareSheet {
  public:
    virtual ~ShareSheet() = default;
    virtual void ShareText(const std::string& text) = 0;
    virtual void ShareURL(const std::string& url, const std::string& subject) = 0;

    // The sheet the game shares through: the installed one, else a clipboard sheet without a notice.
    static ShareSheet& Current();
    // nullptr goes back to the default. The caller keeps ownership and uninstalls it before it dies.
    static void Install(ShareSheet* sheet);
};
