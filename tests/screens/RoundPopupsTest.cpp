/*
 * Tests the popups used around a round: the tutorial shown before it, the pause popup and the
 * score popup. SetUp builds all three in one manager with bare widgets, and the tests press
 * buttons and listen to the events that the popups raise. What matters most is the order within a
 * press: the tutorial saves before its start event and closes after it, and the score popup shares
 * before its share event. Pause and score leave their closing to the listener, so they must still
 * be on the stack after a press.
 */
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "data/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "round/ConstVariables.h"
#include "screens/InGamePausePopupUI.h"
#include "screens/InGameScorePopupUI.h"
#include "screens/PopupUIManager.h"
#include "screens/TutorialPopupUI.h"

using engine::RuntimePlatform;
using engine::ui::Button;
using engine::ui::Text;

// The three round popups in one manager, each on its own hidden canvas with a background.
class RoundPopupsTest : public ScreensFixture {
  protected:
    void SetUp() override {
        engine::Scene::BuildScope build(scene);
        manager = scene.CreateObject("PopupUIManager")->AddComponent<PopupUIManager>();
        tutorial = Make<TutorialPopupUI>("Tutorial");
        // Child hangs the widget on the popup's canvas, so Make has to come first for each popup.
        tutorial->dontShowNeverTutorialToggle = Child<engine::ui::Toggle>(tutorial);
        tutorial->gameStartButton = Child<Button>(tutorial);
        pause = Make<InGamePausePopupUI>("Pause");
        pause->resumeButton = Child<Button>(pause);
        score = Make<InGameScorePopupUI>("Score");
        score->bestScoreText = Child<Text>(score);
        score->currentScoreText = Child<Text>(score);
        score->currentCoinText = Child<Text>(score);
        score->bestScoreImage = Child<engine::ui::Image>(score);
        // This field takes the element itself, where the neighbouring fields take a component
        // added to one.
        score->scoreUpdate = MakeElement("ScoreUpdate", score->popupCanvas()->transform());
        score->retryButton = Child<Button>(score);
        score->moveToTitleButton = Child<Button>(score);
        score->shareButton = Child<Button>(score);
        manager->popupUIs = {tutorial, pause, score};
        SaveDatas::Instance().LoadData();
    }
    template <class T>
    T* Make(const std::string& name) {
        engine::ui::Canvas* canvas = MakeCanvas(name + "Canvas");
        T* popup = scene.CreateObject(name)->AddComponent<T>();
        popup->Wire(canvas, MakeElement("Background", canvas->transform())->gameObject());
        // Hidden only after the background has been made and wired, so each popup starts out
        // closed.
        canvas->gameObject()->SetActive(false);
        return popup;
    }
    template <class T>
    T* Child(PopupUI* popup) {
        // All widgets share one name. The tests reach them through the popup's fields and never
        // look them up by name.
        return MakeElement("Widget", popup->popupCanvas()->transform())->gameObject()->AddComponent<T>();
    }
    bool NewBestShown() const {
        // True only when the image and the scoreUpdate element are both active.
        return score->bestScoreImage->gameObject()->activeSelf() &&
               score->scoreUpdate->gameObject()->activeSelf();
    }

    PopupUIManager* manager = nullptr;
    TutorialPopupUI* tutorial = nullptr;
    InGamePausePopupUI* pause = nullptr;
    InGameScorePopupUI* score = nullptr;
};

TEST_F(RoundPopupsTest, TutorialStartWritesTheSwitchBeforeTheRoundStarts) {
    struct Case {
        bool tutorialOnBefore;
        bool tick;  // the player changes the toggle
        bool tutorialOnAfter;
    };
    // The toggle means "do not show again", so it is the opposite of isTutorialOn. In {true, true,
    // false} the tutorial was on, the toggle opens unticked, the player ticks it, and the switch
    // is saved as off. Without a tick the switch keeps its value.
    const Case cases[] = {
        {true, false, true}, {true, true, false}, {false, false, false}, {false, true, true}};
    for (const Case& c : cases) {
        SaveDatas::Instance().isTutorialOn = c.tutorialOnBefore;
        ASSERT_EQ(manager->Show<TutorialPopupUI>(), tutorial);
        // Opening has to set the toggle from the current setting. From the second turn on, it
        // still holds the state left by the turn before.
        EXPECT_EQ(tutorial->dontShowNeverTutorialToggle->isOn(), !c.tutorialOnBefore);
        EXPECT_EQ(tutorial->isDontShowNeverTutorial, !c.tutorialOnBefore);
        if (c.tick)
            tutorial->dontShowNeverTutorialToggle->SetIsOn(!tutorial->dontShowNeverTutorialToggle->isOn());

        std::string savedAtStart;
        bool onStackAtStart = false;
        // Takes its readings at the moment the event is raised. Reading the file and the stack
        // after Press would not show which came first: the save, the event or the closing.
        tutorial->gameStartButtonEvt.Add(this, [&] {
            savedAtStart = SaveFileText();
            onStackAtStart = !manager->popupStack.empty();
        });
        tutorial->gameStartButton->Press();
        // The handler refers to variables of this turn, so it has to go before they do. A leftover
        // one would also run in the next turn.
        tutorial->gameStartButtonEvt.Remove(this);

        std::string expected = c.tutorialOnAfter ? "\"isTutorialOn\":true" : "\"isTutorialOn\":false";
        EXPECT_EQ(SaveDatas::Instance().isTutorialOn, c.tutorialOnAfter);
        // savedAtStart is the file as the event found it, so this fails if the save comes after
        // the event, even when the final file is right.
        EXPECT_NE(savedAtStart.find(expected), std::string::npos)
            << "written before the start event: " << savedAtStart;
        EXPECT_TRUE(onStackAtStart) << "the round starts while the popup is still open";
        EXPECT_TRUE(manager->popupStack.empty()) << "then it closes itself";
        EXPECT_FALSE(tutorial->popupCanvas()->gameObject()->activeSelf());
    }
}

TEST_F(RoundPopupsTest, PauseResumeOnlyRaisesItsEvent) {
    int resumed = 0;
    pause->resumeButtonEvt.Add(this, [&] { ++resumed; });
    // Shown so that the stack holds one popup, which the press must leave in place.
    manager->Show<InGamePausePopupUI>();
    pause->resumeButton->Press();
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(manager->popupStack.size(), 1u) << "closing is the round controller's";
    EXPECT_NE(trace.find(R"("ev":"InGamePausePopupUI.Click","button":"resumeButton")"), std::string::npos);
}

TEST_F(RoundPopupsTest, ScoreGroupsItsNumbersAndShowsTheBadgesOnlyForANewBest) {
    manager->Show<InGameScorePopupUI>();
    EXPECT_FALSE(NewBestShown());
    // Covers a number with two separators, a zero and a number too short for a separator. The
    // third argument says whether this is a new best, and false keeps both markers hidden.
    score->SetScore(1234567, 0, false, 12);
    EXPECT_EQ(score->bestScoreText->text(), "1,234,567");
    EXPECT_EQ(score->currentScoreText->text(), "0");
    EXPECT_EQ(score->currentCoinText->text(), "12");
    EXPECT_FALSE(NewBestShown());
    // Both scores are 2500, but it is the flag that brings the markers up. The coins reach four
    // digits and gain their separator: 1000 becomes "1,000".
    score->SetScore(2500, 2500, true, 1000);
    EXPECT_TRUE(NewBestShown());
    EXPECT_EQ(score->currentCoinText->text(), "1,000");

    // The markers do not carry over to the next opening.
    manager->Hide<InGameScorePopupUI>();
    // Opened again without SetScore, so the markers must have been cleared by closing or opening.
    manager->Show<InGameScorePopupUI>();
    EXPECT_FALSE(NewBestShown());
}

TEST_F(RoundPopupsTest, ShareTextNamesTheBestScoreInTheLocaleWithTheStoreLinks) {
    // The trailing space belongs to the expected text, also when this is the last part.
    const std::string android = "Android : " + std::string(ConstVariables::googlePlayStoreLink) + " ";
    const std::string ios = "iOS : " + std::string(ConstVariables::iOSAppStoreLink) + " ";
    struct Case {
        const char* locale;
        RuntimePlatform platform;
        std::string text;
    };
    // The Android link is in all six texts, and the iOS link is added after it only on the iPhone.
    // The locale code is compared with its case: "ko" gives the Korean sentence, while "KO" falls
    // back to English.
    const Case cases[] = {
        {"en", RuntimePlatform::Android, "Iceberry my best score is 1500! " + android},
        {"en", RuntimePlatform::Other, "Iceberry my best score is 1500! " + android},
        {"en", RuntimePlatform::IPhone, "Iceberry my best score is 1500! " + android + ios},
        {"ko", RuntimePlatform::IPhone, "Iceberry 나의 최고 점수는 1500점 입니다! " + android + ios},
        {"ko", RuntimePlatform::Android, "Iceberry 나의 최고 점수는 1500점 입니다! " + android},
        {"KO", RuntimePlatform::Android, "Iceberry my best score is 1500! " + android},
    };
    for (const Case& c : cases) EXPECT_EQ(InGameScorePopupUI::ShareText(1500, c.locale, c.platform), c.text);
    // "Iceberry my best score is " is 26 characters long, so the digits start at index 26. A
    // grouped "1,234,567!" would not be found.
    EXPECT_EQ(InGameScorePopupUI::ShareText(1234567, "en", RuntimePlatform::Other).find("1234567!"), 26u)
        << "plain digits, no group separators";
}

TEST_F(RoundPopupsTest, ShareButtonSharesTheSavedBestThenRaisesItsEventAndStaysOpen) {
    SaveDatas::Instance().bestScore = 1500;
    ferrow::LocalizationManager::Instance(scene).SetLocaleCode("ko");
    // The locale and the platform are set before the press because the button takes no arguments;
    // the popup has to look both up itself.
    engine::AppFacts::SetPlatform(RuntimePlatform::Android);
    manager->Show<InGameScorePopupUI>();
    // The current score of 300 differs from the best of 1500, so sharing the wrong one would
    // change the text.
    score->SetScore(1500, 300, false, 2);
    size_t sharedBeforeEvent = 0;
    // Stores how many texts had been shared when the event came. A popup that raised the event
    // first would leave 0 here.
    score->shareButtonEvt.Add(this, [&] { sharedBeforeEvent = share.texts.size(); });
    int retries = 0, titles = 0;
    score->retryButtonEvt.Add(this, [&] { ++retries; });
    score->moveToTitleButtonEvt.Add(this, [&] { ++titles; });

    score->shareButton->Press();
    ASSERT_EQ(share.texts.size(), 1u);
    EXPECT_EQ(share.texts[0], InGameScorePopupUI::ShareText(1500, "ko", RuntimePlatform::Android));
    EXPECT_EQ(sharedBeforeEvent, 1u);
    score->retryButton->Press();
    score->moveToTitleButton->Press();
    EXPECT_EQ(retries, 1);
    EXPECT_EQ(titles, 1);
    // Three buttons have been pressed by now and the popup is still open, since none of them
    // closes it.
    EXPECT_EQ(manager->popupStack.size(), 1u);
}
