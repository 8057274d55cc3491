#include "control/Initializer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/LocalizationManager.h"
#include "engine/app/SceneManager.h"
#include "screens/ScreensFixture.h"

// The first scene's start-up, with a stand-in "main" that notes what was ready when it loaded.
class InitializerTest : public ScreensFixture {
  protected:
    InitializerTest() {
        engine::SceneManager::Clear();
        engine::SceneManager::SetActiveScene(&scene);
        engine::SceneManager::Register("main", [this](engine::Scene&) {
            ++mainLoads;
            saveFileAtMainLoad = std::filesystem::exists(dataFolder.File("savedata.json"));
            auto* localization = ferrow::LocalizationManager::Live();
            localeAtMainLoad = localization && !localization->IsWait() ? localization->LocaleCode() : "";
        });
    }
    ~InitializerTest() override { engine::SceneManager::Clear(); }
    void SetUp() override {}

    Initializer* Start(engine::SystemLanguage language) {
        engine::AppFacts::SetSystemLanguage(language);
        engine::Scene::BuildScope build(scene);
        return scene.CreateObject("Initializer")->AddComponent<Initializer>();
    }

    int mainLoads = 0;
    bool saveFileAtMainLoad = false;
    std::string localeAtMainLoad;
};

// Korean gets "ko"; every other language, Japanese and Chinese included, gets "en".
TEST_F(InitializerTest, OnlyAKoreanSystemGetsKorean) {
    struct Case {
        engine::SystemLanguage language;
        const char* locale;
    };
    const Case cases[] = {{engine::SystemLanguage::Korean, "ko"},
                          {engine::SystemLanguage::English, "en"},
                          {engine::SystemLanguage::Japanese, "en"},
                          {engine::SystemLanguage::ChineseSimplified, "en"},
                          {engine::SystemLanguage::ChineseTraditional, "en"},
                          {engine::SystemLanguage::Unknown, "en"}};
    for (const Case& c : cases) {
        Initializer* init = Start(c.language);
        EXPECT_EQ(init->localeCode, c.locale) << engine::SystemLanguageName(c.language);
        EXPECT_EQ(ferrow::LocalizationManager::Live()->LocaleCode(), c.locale);
        EXPECT_FALSE(ferrow::LocalizationManager::Live()->IsWait());
    }
    EXPECT_EQ(log.Count("[Initializer]System language : Korean"), 1);
    EXPECT_EQ(log.Count("[Initializer]System language : Japanese"), 1);
}

// A first launch leaves a save file with the defaults before "main" loads; the locale is final by then,
// the advertising package was started with its one network, and "main" loads once.
TEST_F(InitializerTest, AFirstLaunchWritesTheDefaultsBeforeMainLoads) {
    Start(engine::SystemLanguage::Korean);
    EXPECT_TRUE(std::filesystem::exists(dataFolder.File("savedata.json")));
    EXPECT_EQ(mainLoads, 0);  // one frame first
    Frames(3);
    EXPECT_EQ(mainLoads, 1);
    EXPECT_TRUE(saveFileAtMainLoad);
    EXPECT_EQ(localeAtMainLoad, "ko");
    EXPECT_EQ(SaveFileText(), SaveDatas().ToJson());
    EXPECT_TRUE(scene.IsLoaded("main"));
    ASSERT_EQ(AdManager::Instance().networks().size(), 1u);
    EXPECT_EQ(AdManager::Instance().networks()[0], AdManager::AdNetwork::VideoNetwork);
    Frames(3);
    EXPECT_EQ(mainLoads, 1);
    EXPECT_NE(trace.find("\"ev\":\"Initializer.LoadSaveDatas\",\"loaded\":false"), std::string::npos)
        << trace;
}

// A save file that is there is read, not overwritten.
TEST_F(InitializerTest, ASaveFileThatIsThereIsLoaded) {
    SaveDatas saved;
    saved.bestScore = 4321;
    saved.gameItemCount = 7;
    saved.isSoundOn = false;
    TempFolder::WriteText(dataFolder.File("savedata.json"), saved.ToJson());
    Start(engine::SystemLanguage::English);
    EXPECT_EQ(SaveDatas::Instance().bestScore, 4321);
    EXPECT_EQ(SaveDatas::Instance().gameItemCount, 7);
    EXPECT_FALSE(SaveDatas::Instance().isSoundOn);
    EXPECT_EQ(SaveFileText(), saved.ToJson());
}

// "main" already there is not loaded a second time; an advertising package that never comes up holds
// "main" back.
TEST_F(InitializerTest, MainLoadsOnlyOnceAndOnlyAfterTheAdvertisingPackage) {
    scene.MarkLoaded("main");
    Start(engine::SystemLanguage::English);
    Frames(5);
    EXPECT_EQ(mainLoads, 0);

    engine::Scene other;
    engine::SceneManager::SetActiveScene(&other);
    ads.initialized = false;
    ads.initBecomesReady = false;
    AdManager::ResetForTests(&ads);
    {
        engine::Scene::BuildScope build(other);
        other.CreateObject("Initializer")->AddComponent<Initializer>();
    }
    for (int i = 0; i < 60; ++i) other.Step(1 / 60.0f);
    EXPECT_EQ(mainLoads, 0);
    ads.initialized = true;
    for (int i = 0; i < 3; ++i) other.Step(1 / 60.0f);
    EXPECT_EQ(mainLoads, 1);
    engine::SceneManager::SetActiveScene(&scene);
}
