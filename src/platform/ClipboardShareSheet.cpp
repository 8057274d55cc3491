/*
 * Shares by copying to the clipboard and raises one event per call, for success or refusal; a link
 * takes the same path as text.
 */
#include "platform/ClipboardShareSheet.h"

#include "engine/app/Clipboard.h"
#include "engine/core/Log.h"

void ClipboardShareSheet::ShareText(const std::string& text) {
    if (!engine::Clipboard::Current().SetText(text)) {
        engine::Log::Warning("[ClipboardShareSheet]ShareText(). The clipboard refused the text");
        CopyFailedEvt.Raise();
        return;
    }
    CopiedEvt.Raise();
}

void ClipboardShareSheet::ShareURL(const std::string& url, const std::string&) {
    ShareText(url);
}
