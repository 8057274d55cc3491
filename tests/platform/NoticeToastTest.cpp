/*
 * Checks that the notice appears when text is shared or a sign-in succeeds, goes by itself after a
 * while, and can be destroyed before the share sheet it listens to.
 */
#include "platform/NoticeToast.h"

#include "engine/ui/UiFixture.h"
#include "platform/ClipboardShareSheet.h"
#include "platform/LocalGameServices.h"
#include "platform/TempDataDir.h"

TEST_F(UiFixture, NoticeToastSaysCopiedAndSignedInThenGoes) {
    TempDataDir dir;
    ClipboardShareSheet sheet;
    LocalGameServices services;
    NoticeToast* toast = nullptr;
    {
        engine::Scene::BuildScope build(scene);
        toast = scene.CreateObject("Notice")->AddComponent<NoticeToast>();
        toast->shareSheet = &sheet;
        toast->services = &services;
    }
    sheet.ShareText("my best score");
    EXPECT_TRUE(toast->isShowing());
    EXPECT_EQ(toast->text(), "Copied to clipboard.");
    // Still up after 60 frames and gone after 121, so the test leaves the exact moment between
    // them open.
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_TRUE(toast->isShowing());
    for (int i = 0; i < 61; ++i) Frame();
    EXPECT_FALSE(toast->isShowing());

    services.InitAndSignIn();
    EXPECT_EQ(toast->text(), "Signed in as " + services.displayName());
    scene.Destroy(toast->gameObject());
    Frame();
    sheet.ShareText("again");  // the destroyed notice no longer listens
}
