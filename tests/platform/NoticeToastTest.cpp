#include "platform/NoticeToast.h"

#include "data/SaveDatas.h"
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

// A save that could not be written is told to the player once; a later failure is told again only
// after a save has been written in between.
TEST_F(UiFixture, NoticeToastTellsAFailedSaveOnce) {
    TempDataDir dir;
    NoticeToast* toast = nullptr;
    {
        engine::Scene::BuildScope build(scene);
        toast = scene.CreateObject("Notice")->AddComponent<NoticeToast>();
    }
    engine::Event<bool>& results = SaveDatas::Instance().SaveResultEvt;
    results.Raise(true);
    EXPECT_FALSE(toast->isShowing());
    results.Raise(false);
    EXPECT_TRUE(toast->isShowing());
    EXPECT_EQ(toast->text(), "Your progress could not be saved.");
    for (int i = 0; i < 130; ++i) Frame();
    results.Raise(false);
    EXPECT_FALSE(toast->isShowing()) << "told twice";
    results.Raise(true);
    results.Raise(false);
    EXPECT_TRUE(toast->isShowing());
    scene.Destroy(toast->gameObject());
    Frame();
    results.Raise(false);  // the destroyed notice no longer listens
}
