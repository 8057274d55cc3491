/*
 * Installs the clipboard share sheet as the current one, shares through the general interface, and
 * checks what lands on the clipboard.
 */
#include "platform/ClipboardShareSheet.h"

#include <gtest/gtest.h>

#include "engine/app/Clipboard.h"

TEST(ClipboardShareSheet, CopiesTheTextOrTheLinkAndSaysSo) {
    ClipboardShareSheet sheet;
    ShareSheet::Install(&sheet);
    int copied = 0;
    sheet.CopiedEvt.Add(&copied, [&] { ++copied; });

    ShareSheet::Current().ShareText("Iceberry my best score is 1,200! https://example.org/app");
    EXPECT_EQ(engine::Clipboard::Current().GetText(),
              "Iceberry my best score is 1,200! https://example.org/app");
    ShareSheet::Current().ShareURL("https://example.org/app", "Iceberry");
    EXPECT_EQ(engine::Clipboard::Current().GetText(), "https://example.org/app");
    EXPECT_EQ(copied, 2);
    // The sheet is a local variable, so its pointer must not stay installed after the test.
    ShareSheet::Install(nullptr);
}
