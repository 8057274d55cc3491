/*
 * Checks that text and image components take their content from the localization manager when the
 * scene steps. Text holds back until the manager is marked complete and then fills in once; an
 * image picks its sprite without that signal.
 */
#include <gtest/gtest.h>

#include "data/LocalizationManager.h"
#include "data/LocalizationTestScene.h"
#include "data/LocalizedImage.h"
#include "data/LocalizedText.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using ferrow::LocalizationManager;
using ferrow::LocalizedImage;
using ferrow::LocalizedText;

namespace {
// The key is set right after the component is added, before any step can use it. The placeholder
// lets a test tell an untouched label from a filled one.
engine::ui::Text* MakeLabel(engine::Scene& scene, const std::string& key) {
    engine::GameObject* object = scene.CreateObject("StartLabel");
    auto* label = object->AddComponent<engine::ui::Text>();
    label->SetText("placeholder");
    object->AddComponent<LocalizedText>()->key = key;
    return label;
}
}  // namespace

// The locale must be set before SetComplete, because the text is taken once: ko is in force at the
// step that fills the label, and the later switch to en changes nothing.
TEST(LocalizedText, WaitsForTheLocaleThenShowsItsText) {
    LocalizationTestScene world;
    engine::ui::Text* label = MakeLabel(world.scene, "title_start");
    world.Step(5);
    EXPECT_EQ(label->text(), "placeholder");  // the start-up has not settled the locale yet

    LocalizationManager& manager = LocalizationManager::Instance(world.scene);
    manager.SetLocaleCode("ko");
    manager.SetComplete();
    world.Step();
    EXPECT_EQ(label->text(), "게임 시작");

    manager.SetLocaleCode("en");  // later changes do not reach it
    world.Step(2);
    EXPECT_EQ(label->text(), "게임 시작");
}

// No locale is set, so the default en applies and lucky gives 1.5 from 1.50. An unknown key
// replaces the placeholder with the not-found message.
TEST(LocalizedText, StartingAfterTheLocaleFillsInAtOnceOrShowsMissing) {
    LocalizationTestScene world;
    LocalizationManager::Instance(world.scene).SetComplete();
    engine::ui::Text* known = MakeLabel(world.scene, "lucky");
    engine::ui::Text* unknown = MakeLabel(world.scene, "no_such_key");
    world.Step();
    EXPECT_EQ(known->text(), "1.5");
    EXPECT_EQ(unknown->text(), "Localized text not found");
}

// The ko sprite stands second in the list, so taking the first entry would fail.
TEST(LocalizedImage, PicksTheSpriteOfTheLocaleWhateverTheOrder) {
    LocalizationTestScene world;
    LocalizationManager::Instance(world.scene).SetLocaleCode("ko");
    engine::Sprite en{"title_en"}, ko{"title_ko"};
    engine::GameObject* object = world.scene.CreateObject("TitleLogo");
    auto* image = object->AddComponent<engine::ui::Image>();
    object->AddComponent<LocalizedImage>()->sprites = {{"en", &en}, {"ko", &ko}};
    world.Step();
    EXPECT_EQ(image->sprite(), &ko);
}

// A failed match keeps the sprite already shown, unlike LocalizedObject, which switches its
// objects off.
TEST(LocalizedImage, NoMatchOrNoListWarnsAndChangesNothing) {
    LocalizationTestScene world;
    LocalizationManager::Instance(world.scene).SetLocaleCode("KO");
    engine::Sprite en{"title_en"}, ko{"title_ko"}, shown{"shown"};
    engine::GameObject* object = world.scene.CreateObject("TitleLogo");
    auto* image = object->AddComponent<engine::ui::Image>();
    image->SetSprite(&shown);
    object->AddComponent<LocalizedImage>()->sprites = {{"en", &en}, {"ko", &ko}};
    world.scene.CreateObject("Empty")->AddComponent<LocalizedImage>();
    engine::LogCapture log;
    world.Step();
    EXPECT_EQ(image->sprite(), &shown);
    EXPECT_EQ(log.Count("[LocalizedImage]TitleLogo : Not found locale code."), 1);
    EXPECT_EQ(log.Count("[LocalizedImage]Empty : sprites is empty."), 1);
}
