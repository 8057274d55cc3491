/*
 * Tests the in-game display on its own, with plain buttons and labels wired in by hand instead of
 * the real layout. Values go in through its setters and come back as label text or button state,
 * while clicks and show or hide calls come back as events, trace lines and log messages. The title
 * screen is wired in as well because the exit button leads back to it.
 */
#include "screens/InGameUI.h"

#include <gtest/gtest.h>

#include <climits>

#include "ScreensFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "screens/TitleUI.h"

using engine::ui::Button;
using engine::ui::Text;

// The scene, the element helpers, the log and the trace text come from ScreensFixture.
class InGameUITest : public ScreensFixture {
  protected:
    void SetUp() override {
        engine::Scene::BuildScope build(scene);
        auto* titleCanvas = MakeCanvas("TitleCanvas");
        title = scene.CreateObject("TitleUI")->AddComponent<TitleUI>();
        title->titleCanvas = titleCanvas;
        hud = scene.CreateObject("InGameUI")->AddComponent<InGameUI>();
        hud->titleUI = title;
        hud->inGameCanvas = MakeCanvas("InGameCanvas");
        hud->inGameSkillCanvas = MakeCanvas("InGameSkillCanvas");
        // Holds the addresses of the display's own pointer fields, so the loop can fill each one.
        // It must come after inGameCanvas is set, since AddButton parents every button to that
        // canvas.
        Button** buttons[] = {&hud->exitButton,       &hud->pauseButton,        &hud->allScreenButton,
                              &hud->skillSpeedButton, &hud->skillFeatherButton, &hud->skillShieldButton};
        for (Button** b : buttons) *b = AddButton();
        Text** labels[] = {&hud->skillSpeedCostText,  &hud->skillFeatherCostText,
                           &hud->skillShieldCostText, &hud->rainbowCoinText,
                           &hud->scoreText,           &hud->bestScoreText};
        // The "-" is a placeholder that none of the expected texts equal, so a label no setter has
        // written stands out.
        for (Text** t : labels) {
            *t = MakeElement("Label", hud->inGameCanvas->transform())->gameObject()->AddComponent<Text>();
            (*t)->SetText("-");
        }
        // Both canvases start off, so a test has to call Show() before Shown() can be true.
        hud->inGameCanvas->gameObject()->SetActive(false);
        hud->inGameSkillCanvas->gameObject()->SetActive(false);
    }
    Button* AddButton() {
        return MakeElement("Button", hud->inGameCanvas->transform())->gameObject()->AddComponent<Button>();
    }
    // True only with both canvases on; a half-switched display counts as hidden.
    bool Shown() const {
        return hud->inGameCanvas->gameObject()->activeSelf() &&
               hud->inGameSkillCanvas->gameObject()->activeSelf();
    }

    TitleUI* title = nullptr;
    InGameUI* hud = nullptr;
};

// The balance is plain digits; the score and the best score have commas between the thousands, as the
// score popup writes them; all stop at nine nines.
TEST_F(InGameUITest, NumbersAreCappedAtNineNinesAndScoresGroupTheirThousands) {
    struct Case {
        int value;
        const char* plain;
        const char* grouped;
    };
    // The cap applies to the number, not to its digits: 1000000000 becomes 999999999, where
    // cutting the text to nine characters would give 100000000. There is no lower limit, so -5
    // stays as it is.
    const Case cases[] = {{0, "0", "0"},
                          {21510, "21510", "21,510"},
                          {1234567, "1234567", "1,234,567"},
                          {999999999, "999999999", "999,999,999"},
                          {1000000000, "999999999", "999,999,999"},
                          {INT_MAX, "999999999", "999,999,999"},
                          {-5, "-5", "-5"}};
    // The labels keep their text from one case to the next, so a setter that wrote nothing would
    // leave an old number behind.
    for (const Case& c : cases) {
        hud->SetScore(c.value);
        hud->SetBestScore(c.value);
        hud->SetRainbowCoin(c.value);
        EXPECT_EQ(hud->scoreText->text(), c.grouped) << c.value;
        EXPECT_EQ(hud->bestScoreText->text(), c.grouped) << c.value;
        EXPECT_EQ(hud->rainbowCoinText->text(), c.plain) << c.value;
    }
}

TEST_F(InGameUITest, SkillCostsAndButtonsFollowTheirSkillAndRefuseOthers) {
    // Three different costs show up any mix-up between labels. 1234567 stays without commas,
    // unlike a score.
    hud->SetSkillCost(SkillType::Speed, 1);
    hud->SetSkillCost(SkillType::Feather, 20);
    hud->SetSkillCost(SkillType::Shield, 1234567);
    EXPECT_EQ(hud->skillSpeedCostText->text(), "1");
    EXPECT_EQ(hud->skillFeatherCostText->text(), "20");
    EXPECT_EQ(hud->skillShieldCostText->text(), "1234567");

    // Switching Feather off must leave Speed usable, and switching it on again must undo the
    // change.
    hud->SetActiveSkill(SkillType::Feather, false);
    EXPECT_TRUE(hud->skillSpeedButton->interactable());
    EXPECT_FALSE(hud->skillFeatherButton->interactable());
    hud->SetActiveSkill(SkillType::Feather, true);
    EXPECT_TRUE(hud->skillFeatherButton->interactable());

    // Max and 7 are not skills with a button here. Each call is refused with one log line, which
    // gives Max by name and 7 as a number.
    hud->SetSkillCost(SkillType::Max, 5);
    hud->SetSkillCost(static_cast<SkillType>(7), 5);
    hud->SetActiveSkill(SkillType::Max, false);
    EXPECT_EQ(log.Count("[InGameUI]SetSkillCost not implement. Max"), 1);
    EXPECT_EQ(log.Count("[InGameUI]SetSkillCost not implement. 7"), 1);
    EXPECT_EQ(log.Count("[InGameUI]SetActiveSkill not implement. Max"), 1);
    // The refused calls must not land on a real skill: the three costs keep their earlier texts
    // and the Shield button stays usable.
    EXPECT_EQ(hud->skillSpeedCostText->text(), "1");
    EXPECT_EQ(hud->skillFeatherCostText->text(), "20");
    EXPECT_EQ(hud->skillShieldCostText->text(), "1234567");
    EXPECT_TRUE(hud->skillShieldButton->interactable());
}

TEST_F(InGameUITest, ShowAndHideSwitchBothCanvasesAndRaiseTheirEventOnce) {
    std::vector<std::string> events;
    // Each handler records the canvas state at the moment of the event, which proves the canvases
    // are switched before the event is raised.
    hud->ShowEvt.Add(this, [&] { events.push_back(Shown() ? "show(shown)" : "show(hidden)"); });
    hud->HideEvt.Add(this, [&] { events.push_back(Shown() ? "hide(shown)" : "hide(hidden)"); });
    // The display is already hidden here, and Hide() still raises its event.
    hud->Hide();
    hud->Show();
    EXPECT_EQ(events, (std::vector<std::string>{"hide(hidden)", "show(shown)"}));
    EXPECT_NE(trace.find(R"("ev":"InGameUI.Show")"), std::string::npos);
}

TEST_F(InGameUITest, ButtonsRaiseTheirEventsAndExitGoesBackToTheTitle) {
    std::vector<std::string> events;
    hud->PauseButtonEvt.Add(this, [&] { events.push_back("pause"); });
    hud->AllScreenButtonEvt.Add(this, [&] { events.push_back("turn"); });
    hud->SkillButtonEvt.Add(this, [&](SkillType s) { events.push_back(SkillTypeName(s)); });
    hud->HideEvt.Add(this, [&] { events.push_back("hud hidden"); });
    title->ShowEvt.Add(this, [&] { events.push_back("title shown"); });
    hud->Show();
    // Press() calls the buttons directly, with no pointer or layout involved. Exit comes last
    // because it hides the display.
    for (Button* b : {hud->pauseButton, hud->allScreenButton, hud->skillSpeedButton, hud->skillFeatherButton,
                      hud->skillShieldButton, hud->exitButton})
        b->Press();
    // The exit button gives the last two entries, in this order: the display is hidden first, then
    // the title is shown.
    EXPECT_EQ(events, (std::vector<std::string>{"pause", "turn", "Speed", "Feather", "Shield", "hud hidden",
                                                "title shown"}));
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(title->titleCanvas->gameObject()->activeSelf());
    EXPECT_NE(trace.find(R"("ev":"InGameUI.Click","button":"skillFeatherButton")"), std::string::npos)
        << trace;
    EXPECT_NE(trace.find(R"("ev":"InGameUI.Click","button":"exitButton")"), std::string::npos) << trace;
}
