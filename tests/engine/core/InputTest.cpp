/*
 * Queues raw input events, begins frames, and checks what the polling functions report in each
 * frame. A press and release that arrive together are spread over two frames so that a poller sees
 * both, whereas focus changes queued together are all taken in one frame. Down and up flags last a
 * single frame; the held state lasts until the release.
 */
#include "engine/core/Input.h"

#include <gtest/gtest.h>

using engine::Input;
using engine::InputEvent;
using engine::Key;
using T = InputEvent::Type;

namespace {
// Input's state is static and shared by the whole process, so it is reset on both sides of each
// test.
class InputTest : public ::testing::Test {
  protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};
}  // namespace

TEST_F(InputTest, ClickWithinOneFrameIsDownThisFrameAndUpTheNext) {
    // Both events are queued before the first frame. The release waits for the second frame
    // together with its position, so x reads 10 first and 12 afterwards.
    Input::Queue({T::PointerDown, Key::Unknown, 10, 20});
    Input::Queue({T::PointerUp, Key::Unknown, 12, 22});
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointer());
    EXPECT_FALSE(Input::GetPointerUp());
    EXPECT_EQ(Input::pointerPosition().x, 10);
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_FALSE(Input::GetPointer());
    EXPECT_EQ(Input::pointerPosition().x, 12);
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetPointerUp());
}

TEST_F(InputTest, KeyTappedWithinOneFrameAndHeldKey) {
    // Num1 is never released: its down flag shows in the first frame only, while GetKey stays
    // true. T is pressed and released in one batch, so its release shows a frame later.
    Input::Queue({T::KeyDown, Key::Num1});
    Input::Queue({T::KeyDown, Key::T});
    Input::Queue({T::KeyUp, Key::T});
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(Key::T));
    EXPECT_TRUE(Input::GetKeyDown(Key::Num1));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyUp(Key::T));
    EXPECT_FALSE(Input::GetKey(Key::T));
    EXPECT_FALSE(Input::GetKeyDown(Key::Num1));
    EXPECT_TRUE(Input::GetKey(Key::Num1));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyUp(Key::T));
    EXPECT_TRUE(Input::GetKey(Key::Num1));
}

TEST_F(InputTest, TouchTappedWithinOneFrameLastsTwoFrames) {
    InputEvent down{T::TouchDown, Key::Unknown, 5, 5, 3};
    InputEvent up{T::TouchUp, Key::Unknown, 6, 6, 3};
    Input::Queue(down);
    Input::Queue(up);
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_TRUE(Input::GetTouch(0).down);
    Input::BeginFrame();
    // A touch that has ended is still listed in the frame that reports its release, and is gone in
    // the frame after.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_TRUE(Input::GetTouch(0).up);
    EXPECT_FALSE(Input::GetTouch(0).down);
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

// Losing the focus is seen in the frame it happens, once, even when the window is back before that
// frame begins; the focus itself follows the last report.
TEST_F(InputTest, FocusLossIsSeenOnceInItsFrame) {
    EXPECT_TRUE(Input::hasFocus());
    Input::Queue({T::FocusLost});
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetFocusLost());
    EXPECT_FALSE(Input::hasFocus());
    Input::Queue({T::FocusLost});  // minimised after losing the focus: nothing new
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetFocusLost());
    Input::Queue({T::FocusGained});
    Input::BeginFrame();
    EXPECT_TRUE(Input::hasFocus());
    // Unlike a click, this pair is not split: the same frame reports the loss and already has the
    // focus back.
    Input::Queue({T::FocusLost});
    Input::Queue({T::FocusGained});
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetFocusLost());
    EXPECT_TRUE(Input::hasFocus());
}
