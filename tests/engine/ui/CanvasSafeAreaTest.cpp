/*
 * Checks how a safe area in window pixels becomes one in the canvas's 1080 x 1920 reference
 * pixels. The camera's viewport for the window size is taken first, the safe area is cut to it,
 * and the rest is measured from the view's lower left corner. The second test goes through the
 * global Screen instead of passing the values in.
 */
#include "engine/ui/CanvasSafeArea.h"

#include <gtest/gtest.h>

using engine::Screen;
using engine::ui::CanvasSafeArea;

namespace {
struct Case {
    const char* what;
    float windowWidth, windowHeight;
    Screen::Rect safe;      // window pixels, origin lower left
    Screen::Rect expected;  // canvas reference pixels, origin lower left
};
}  // namespace

TEST(CanvasSafeArea, MapsTheWindowsSafeAreaIntoTheView) {
    // A 1080 x 2200 window has bars of (2200 - 1920) / 2 = 140, so a safe area ending at 2000
    // leaves 1860 of the view. At 2000 x 1920 the side bars are 460 wide: a cut at 500 becomes x =
    // 40, with 1040 left.
    const Case cases[] = {
        {"whole window of the view's shape", 540, 960, {0, 0, 540, 960}, {0, 0, 1080, 1920}},
        {"a notch at the top, window at half scale", 540, 960, {0, 0, 540, 910}, {0, 0, 1080, 1820}},
        {"rounded corners left and right", 1080, 1920, {40, 0, 1000, 1920}, {40, 0, 1000, 1920}},
        {"letterboxed: the bars already hide the notch",
         1080,
         2200,
         {0, 100, 1080, 2000},
         {0, 0, 1080, 1920}},
        {"letterboxed: a cut deeper than the bar", 1080, 2200, {0, 0, 1080, 2000}, {0, 0, 1080, 1860}},
        {"pillarboxed: a cut in the left bar only", 2000, 1920, {100, 0, 1900, 1920}, {0, 0, 1080, 1920}},
        {"pillarboxed: a cut into the view", 2000, 1920, {500, 0, 1500, 1920}, {40, 0, 1040, 1920}},
        {"a safe area outside the view", 2000, 1920, {0, 0, 300, 1920}, {0, 0, 0, 1920}},
    };
    for (const Case& c : cases) {
        Screen::Rect r = CanvasSafeArea::FromWindow(
            c.safe, engine::Camera::ViewportFor(c.windowWidth, c.windowHeight), c.windowHeight);
        EXPECT_NEAR(r.x, c.expected.x, 0.01f) << c.what;
        EXPECT_NEAR(r.y, c.expected.y, 0.01f) << c.what;
        EXPECT_NEAR(r.width, c.expected.width, 0.01f) << c.what;
        EXPECT_NEAR(r.height, c.expected.height, 0.01f) << c.what;
    }
}

TEST(CanvasSafeArea, CurrentReadsTheScreen) {
    Screen::SetSize(1080, 2200);
    Screen::SetSafeArea({0, 0, 1080, 2000});
    Screen::Rect r = CanvasSafeArea::Current();
    EXPECT_NEAR(r.height, 1860, 0.01f);
    Screen::SetSafeArea({});  // none reported: the whole window
    r = CanvasSafeArea::Current();
    EXPECT_NEAR(r.y, 0, 0.01f);
    EXPECT_NEAR(r.height, 1920, 0.01f);
    // Screen is global, so a window size is set again for the tests that follow.
    Screen::SetSize(540, 960);
}
