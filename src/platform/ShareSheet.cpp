/*
 * Keeps one program-wide pointer to the installed sheet and falls back to a clipboard sheet.
 */
#include "platform/ShareSheet.h"

#include "platform/ClipboardShareSheet.h"

namespace {
ShareSheet* installed = nullptr;
}  // namespace

ShareSheet& ShareSheet::Current() {
    static ClipboardShareSheet fallback;
    return installed ? *installed : fallback;
}

void ShareSheet::Install(ShareSheet* sheet) {
    installed = sheet;
}
