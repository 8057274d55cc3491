/*
 * Clicks a toggle through the real pointer path and checks its value, its checkmark and the
 * reports it sends, then changes it from code.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

using engine::ui::Image;
using engine::ui::Toggle;

using ToggleClicks = UiFixture;

TEST_F(ToggleClicks, ClickFlipsAndReportsTheNewValue) {
    auto* canvas = MakeCanvas("Canvas");
    auto* box = MakeElement("toggle", canvas->transform(), {0.5f, 0.5f}, {120, 120});
    box->gameObject()->AddComponent<Image>();
    auto* mark = MakeElement("checkmark", box, {0.5f, 0.5f}, {80, 80})->gameObject()->AddComponent<Image>();
    // The mark covers the middle of the box, where the clicks land, so it is taken out of hit
    // testing to leave them to the box's image.
    mark->raycastTarget = false;
    auto* toggle = box->gameObject()->AddComponent<Toggle>();
    toggle->SetCheckmark(mark);
    std::vector<bool> values;
    toggle->onValueChanged.Add([&](bool v) { values.push_back(v); });

    EXPECT_FALSE(toggle->isOn());
    // The mark is hidden by its alpha.
    EXPECT_EQ(mark->displayedColor().a, 0);
    Click({0, 0, 0});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(mark->displayedColor().a, 1);
    Click({0.5f, 0.5f, 0});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(values, (std::vector<bool>{true, false}));

    // Set from code: reported only when it changes; without notice when asked.
    toggle->SetIsOn(false);
    toggle->SetIsOn(true);
    toggle->SetIsOnWithoutNotify(false);
    // The three calls add one report, the change to true. The silent change still updates the
    // mark.
    EXPECT_EQ(values, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(mark->displayedColor().a, 0);

    // Not interactable: clicks do nothing.
    toggle->SetInteractable(false);
    Click({0, 0, 0});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(values.size(), 3u);
}
