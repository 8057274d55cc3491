#include "platform/NoticeToast.h"

#include "data/SaveDatas.h"
#include "engine/app/Clipboard.h"
#include "engine/app/UrlOpener.h"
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

namespace {
// A system that takes no link (no browser to hand it to), and a clipboard that may refuse.
struct NoBrowser : engine::UrlOpener {
    bool OpenWebLink(const std::string&) override { return false; }
};
struct Clipboard : engine::Clipboard {
    bool refuses = false;
    std::string text;
    bool SetText(const std::string& t) override {
        if (!refuses) text = t;
        return !refuses;
    }
    std::string GetText() override { return text; }
};
}  // namespace

// A link handed to the system says the browser is coming; when no browser opens, the link goes to the
// clipboard for the player and the notice says so (a link that is no web link is not copied); a share
// the clipboard refused says that too.
TEST_F(UiFixture, NoticeToastTellsWhatBecameOfALinkOrAShare) {
    TempDataDir dir;
    ClipboardShareSheet sheet;
    Clipboard clipboard;
    engine::Clipboard::Install(&clipboard);
    NoticeToast* toast = nullptr;
    {
        engine::Scene::BuildScope build(scene);
        toast = scene.CreateObject("Notice")->AddComponent<NoticeToast>();
        toast->shareSheet = &sheet;
    }
    const std::string page = "https://example.com/store/apps/developer?id=maker";
    EXPECT_TRUE(engine::UrlOpener::Current().Open(page));  // the recording opener takes it
    EXPECT_EQ(toast->text(), "Opening in your browser...");

    NoBrowser none;
    engine::UrlOpener::Install(&none);
    EXPECT_FALSE(engine::UrlOpener::Current().Open(page));
    EXPECT_EQ(toast->text(), "No browser opened. The link was copied.");
    EXPECT_EQ(clipboard.text, page);
    EXPECT_FALSE(engine::UrlOpener::Current().Open("file:///etc/passwd"));  // no web link: not copied
    EXPECT_EQ(toast->text(), "No browser could be opened.");
    EXPECT_EQ(clipboard.text, page);
    clipboard.refuses = true;
    EXPECT_FALSE(engine::UrlOpener::Current().Open(page));
    EXPECT_EQ(toast->text(), "No browser could be opened.");
    sheet.ShareURL(page, "");
    EXPECT_EQ(toast->text(), "Couldn't copy to the clipboard.");
    scene.Destroy(toast->gameObject());  // before the share sheet goes
    Frame();
    engine::UrlOpener::Install(nullptr);
    engine::Clipboard::Install(nullptr);
}
