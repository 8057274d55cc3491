#pragma once
#include "engine/core/Event.h"
#include "platform/ShareSheet.h"

// Sharing on the desktop: the text (or the link) goes to the clipboard, and CopiedEvt tells the
// notice to say so (CopyFailedEvt when the clipboard refused it).
class ClipboardShareSheet : public ShareSheet {
  public:
    engine::Event<> CopiedEvt;
    engine::Event<> CopyFailedEvt;

    void ShareText(const std::string& text) override;
    // The link alone is copied: it is what the player pastes; the subject is for mail-like targets.
    void ShareURL(const std::string& url, const std::string& subject) override;
};
