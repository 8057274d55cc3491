/*
 * Checks how the localization manager comes into being, answers lookups by locale and key, reports
 * a table that is absent or gives no texts, and steers components that switch objects by locale.
 * The table has to be in place before the first Instance call, which loads it, so
 * LocalizationTestScene is built first and the tests of failing tables prepare the text resources
 * by hand. Component tests set the locale before they step the scene, because the choice is made
 * during the step.
 */
#include "data/LocalizationManager.h"

#include <gtest/gtest.h>

#include "data/LocalizationTestScene.h"
#include "data/LocalizedObject.h"
#include "engine/app/AppPaths.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"

using ferrow::LocalizationManager;
using ferrow::LocalizedObject;

// Live only looks and creates nothing, so it has to be checked before the first Instance call. A
// new manager starts with locale en and in the waiting state, which lasts until SetComplete.
TEST(LocalizationManager, CreatedOnFirstUseAsSceneObjectWithTheTable) {
    LocalizationTestScene world;
    EXPECT_EQ(LocalizationManager::Live(), nullptr);
    LocalizationManager& manager = LocalizationManager::Instance(world.scene);
    EXPECT_EQ(&LocalizationManager::Instance(world.scene), &manager);
    EXPECT_NE(world.scene.Find("LocalizationManager"), nullptr);
    EXPECT_EQ(manager.gameObject()->name(), "LocalizationManager");
    EXPECT_EQ(manager.LocaleCode(), "en");
    EXPECT_TRUE(manager.IsWait());
    EXPECT_EQ(manager.GetLocalizedValue("title_start"), "Play");  // answers while waiting too
    manager.SetComplete();
    EXPECT_FALSE(manager.IsWait());
}

// One manager serves all the cases, so each SetLocaleCode must take effect on the very next
// lookup. The lucky row holds 007 and 1.50; the reader turns them into an int and a float, hence 7
// and 1.5.
TEST(LocalizationManager, LookupsByLocale) {
    LocalizationTestScene world;
    LocalizationManager& manager = LocalizationManager::Instance(world.scene);
    struct Case {
        const char* locale;
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {"ko", "title_start", "게임 시작"},
        {"en", "title_start", "Play"},
        {"KO", "title_start", "Localized text not found"},  // locale codes match exactly
        {"ja", "title_start", "Localized text not found"},
        {"ko", "missing_key", "Localized text not found"},
        {"ko", "lucky", "7"},  // number cells show as their decimal text
        {"en", "lucky", "1.5"},
        {"ko", "english", ""},  // an empty cell is a text too
    };
    for (const Case& c : cases) {
        manager.SetLocaleCode(c.locale);
        EXPECT_EQ(manager.GetLocalizedValue(c.key), c.text) << c.locale << " " << c.key;
    }
}

// The row has two cells under three columns, so it gets no ko entry at all and the lookup fails,
// whereas a cell that is present but empty gives an empty text. Only trailing cells can be left
// out this way, which is why ko is the last column here.
TEST(LocalizationManager, KeyWithOnlyOneLocaleIsMissingInTheOther) {
    LocalizationTestScene world("key,en,ko\nen_only,English only\n");
    LocalizationManager& manager = LocalizationManager::Instance(world.scene);
    manager.SetLocaleCode("en");
    EXPECT_EQ(manager.GetLocalizedValue("en_only"), "English only");
    manager.SetLocaleCode("ko");
    EXPECT_EQ(manager.GetLocalizedValue("en_only"), "Localized text not found");
}

// Clearing the registered texts is not enough, since loading then turns to the asset folder, where
// the game's own table may be found; the folder is therefore pointed at a path that does not
// exist. The second Instance call must not log the message again.
TEST(LocalizationManager, MissingTableLogsOnceAndEveryLookupFails) {
    engine::Scene scene;
    engine::TextResources::ClearRegistered();
    const std::string assets = engine::AppPaths::assetDir();
    engine::AppPaths::SetAssetDir("/nonexistent-asset-folder");
    engine::LogCapture log;
    LocalizationManager& manager = LocalizationManager::Instance(scene);
    LocalizationManager::Instance(scene);
    EXPECT_EQ(log.Count("[LocalizationManager]Cannot find file"), 1);
    EXPECT_EQ(manager.GetLocalizedValue("title_start"), "Localized text not found");
    // The asset folder is shared by the whole test program, so it must be put back for tests that
    // read the real table. The EXPECT checks above carry on after a failure, so this line is still
    // reached.
    engine::AppPaths::SetAssetDir(assets);
}

// A table that is there but gives no texts is named as what it is, not as missing.
TEST(LocalizationManager, AnEmptyTableIsNotReportedAsMissing) {
    for (const char* text : {"", "key,ko,en\n"}) {
        // Each pass needs a scene of its own, so that a new manager is created and reads the table
        // just registered.
        engine::Scene scene;
        engine::TextResources::ClearRegistered();
        engine::TextResources::Register("language", text);
        engine::LogCapture log;
        LocalizationManager::Instance(scene);
        EXPECT_EQ(log.Count("[LocalizationManager]Cannot find file"), 0) << text;
        EXPECT_EQ(log.Count("[LocalizationManager]No texts read from file language"), 1) << text;
    }
    engine::TextResources::ClearRegistered();
}

// The locale tells the two managers apart: ko was set on the first, and the second is back at en.
// Comparing addresses would prove nothing, as a new object may land where the old one was.
TEST(LocalizationManager, DestroyedManagerIsMadeAgainOnNextUse) {
    LocalizationTestScene world;
    LocalizationManager& first = LocalizationManager::Instance(world.scene);
    first.SetLocaleCode("ko");
    world.scene.Destroy(first.gameObject());
    world.Step();
    LocalizationManager& second = LocalizationManager::Instance(world.scene);
    EXPECT_EQ(second.LocaleCode(), "en");
    engine::Scene other;  // a scene loaded on top uses the live manager
    EXPECT_EQ(&LocalizationManager::Instance(other), &second);
    EXPECT_EQ(other.Find("LocalizationManager"), nullptr);
}

TEST(LocalizedObject, ShowsOnlyTheObjectOfTheLocale) {
    LocalizationTestScene world;
    LocalizationManager::Instance(world.scene).SetLocaleCode("ko");
    engine::GameObject* en = world.scene.CreateObject("TitleEn");
    engine::GameObject* ko = world.scene.CreateObject("TitleKo");
    engine::GameObject* koToo = world.scene.CreateObject("TitleKo2");
    auto* localized = world.scene.CreateObject("Title")->AddComponent<LocalizedObject>();
    localized->objects = {{"en", en}, {"ko", ko}, {"ko", koToo}};
    world.Step();
    EXPECT_FALSE(en->activeSelf());
    EXPECT_TRUE(ko->activeSelf());
    EXPECT_FALSE(koToo->activeSelf());  // only the first match
}

// KO equals neither ko nor en, so both objects end up switched off rather than left as they were.
// Each warning starts with the name of the object that holds the component, which keeps the two
// apart within one step.
TEST(LocalizedObject, NoMatchOrNoListWarnsAndLeavesObjectsOff) {
    LocalizationTestScene world;
    LocalizationManager::Instance(world.scene).SetLocaleCode("KO");
    engine::GameObject* en = world.scene.CreateObject("TitleEn");
    engine::GameObject* ko = world.scene.CreateObject("TitleKo");
    world.scene.CreateObject("Title")->AddComponent<LocalizedObject>()->objects = {{"en", en}, {"ko", ko}};
    world.scene.CreateObject("Empty")->AddComponent<LocalizedObject>();
    engine::LogCapture log;
    world.Step();
    EXPECT_FALSE(en->activeSelf());
    EXPECT_FALSE(ko->activeSelf());
    EXPECT_EQ(log.Count("[LocalizedObject]Title : Not found locale code."), 1);
    EXPECT_EQ(log.Count("[LocalizedObject]Empty : objects is empty."), 1);
}
