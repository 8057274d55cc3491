/*
 * Tests the option popup through a real PopupUIManager: opening it, pressing its buttons, and
 * looking at what is visible, what is in SaveDatas and what is in the save file. SetUp wires one
 * popup on a hidden canvas and loads the settings, and the tests then drive it by Show and Press.
 * Settings change in memory at the press, while the file is expected to change at exit, so the
 * tests read the two separately. A listener on the sound event records the setting at the moment
 * the event is raised.
 */
#include "screens/OptionPopupUI.h"

#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "screens/PopupUIManager.h"

using engine::ui::Button;

class OptionPopupUITest : public ScreensFixture {
  protected:
    void SetUp() override {
        engine::Scene::BuildScope build(scene);
        manager = scene.CreateObject("PopupUIManager")->AddComponent<PopupUIManager>();
        engine::ui::Canvas* canvas = MakeCanvas("OptionCanvas");
        popup = scene.CreateObject("OptionPopupUI")->AddComponent<OptionPopupUI>();
        popup->Wire(canvas, nullptr);
        // Addresses of the popup's button fields, so that the loop below can store a new Button in
        // each of the five.
        Button** buttons[] = {&popup->soundOnButton, &popup->soundOffButton, &popup->tutorialOnButton,
                              &popup->tutorialOffButton, &popup->exitButton};
        for (Button** b : buttons)
            *b = MakeElement("Button", canvas->transform())->gameObject()->AddComponent<Button>();
        // Hidden before the tests begin, so a visible canvas later can only come from Show.
        canvas->gameObject()->SetActive(false);
        manager->popupUIs = {popup};
        SaveDatas::Instance().LoadData();
        // Subscribed after LoadData, so nothing raised during the load could end up in
        // soundEvents. The handler reads the setting instead of just counting, which shows that
        // the value is already new when the event arrives.
        soundListener = SaveDatas::Instance().ChangeSoundOptionEvt.Subscribe(
            [this] { soundEvents.push_back(SaveDatas::Instance().isSoundOn); });
    }

    // Which of sound on, sound off, tutorial on, tutorial off are visible.
    std::vector<bool> Visible() const {
        return {popup->soundOnButton->gameObject()->activeSelf(),
                popup->soundOffButton->gameObject()->activeSelf(),
                popup->tutorialOnButton->gameObject()->activeSelf(),
                popup->tutorialOffButton->gameObject()->activeSelf()};
    }

    PopupUIManager* manager = nullptr;
    OptionPopupUI* popup = nullptr;
    std::vector<bool> soundEvents;  // isSoundOn as each sound event found it
    // Declared after soundEvents and therefore destroyed before it, while the vector that the
    // handler writes to still exists.
    engine::Subscription soundListener;
};

TEST_F(OptionPopupUITest, OpeningShowsOneButtonOfEachPairForTheCurrentSettings) {
    struct Case {
        bool sound, tutorial;
        std::vector<bool> visible;
    };
    // The visible button is the one named after the current state. With sound on and tutorial off,
    // soundOnButton and tutorialOffButton show, giving {true, false, false, true}.
    const Case cases[] = {{true, false, {true, false, false, true}},
                          {false, true, {false, true, true, false}},
                          {true, true, {true, false, true, false}}};
    for (const Case& c : cases) {
        SaveDatas::Instance().isSoundOn = c.sound;
        SaveDatas::Instance().isTutorialOn = c.tutorial;
        manager->Show<OptionPopupUI>();
        EXPECT_EQ(Visible(), c.visible) << c.sound << c.tutorial;
        // Closing here makes the next turn a new opening, which has to read the changed settings
        // again.
        manager->Hide<OptionPopupUI>();
    }
}

TEST_F(OptionPopupUITest, SoundSwitchesAtOnceButIsSavedOnlyOnExit) {
    // Puts a file with the sound still on on disk, so the check after the press has an old value
    // to find.
    SaveDatas::Instance().SaveData();
    manager->Show<OptionPopupUI>();
    // soundOnButton is the one shown while sound is on, so pressing it turns the sound off and
    // swaps the pair.
    popup->soundOnButton->Press();
    EXPECT_FALSE(SaveDatas::Instance().isSoundOn);
    EXPECT_EQ(soundEvents, (std::vector<bool>{false}));
    EXPECT_EQ(Visible(), (std::vector<bool>{false, true, true, false}));
    EXPECT_NE(SaveFileText().find("\"isSoundOn\":true"), std::string::npos) << "the file keeps the old value";

    popup->soundOffButton->Press();
    EXPECT_EQ(soundEvents, (std::vector<bool>{false, true}));
    EXPECT_EQ(Visible(), (std::vector<bool>{true, false, true, false}));
    EXPECT_NE(trace.find(R"("ev":"OptionPopupUI.Click","button":"soundOffButton")"), std::string::npos);
}

TEST_F(OptionPopupUITest, TutorialSwitchRaisesNothingAndExitClosesAndSaves) {
    manager->Show<OptionPopupUI>();
    popup->tutorialOnButton->Press();
    EXPECT_FALSE(SaveDatas::Instance().isTutorialOn);
    EXPECT_TRUE(soundEvents.empty());
    EXPECT_EQ(Visible(), (std::vector<bool>{true, false, false, true}));
    // The exit button does both jobs: it takes the popup off the manager's stack and writes the
    // settings.
    popup->exitButton->Press();
    EXPECT_TRUE(manager->popupStack.empty());
    EXPECT_FALSE(popup->popupCanvas()->gameObject()->activeSelf());
    EXPECT_NE(SaveFileText().find("\"isTutorialOn\":false"), std::string::npos) << SaveFileText();

    // The next launch reads it back.
    SaveDatas::ResetInstanceForTests();
    // The reset dropped the instance that held the changed value, so the false below can only have
    // come from the file.
    SaveDatas::Instance().LoadData();
    EXPECT_FALSE(SaveDatas::Instance().isTutorialOn);
}
