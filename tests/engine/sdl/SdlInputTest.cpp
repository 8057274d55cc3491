/*
 * Hands built SDL events straight to SdlInput::Translate, with no window or event queue, and reads
 * what Input reports once BeginFrame has run. The cases cover presses, touches, key repeats, the
 * scancode table and focus, and the last test sets SDL's locale hint to check the language picked
 * from it. Input is global, so the fixture resets it on both sides of a test.
 */
#include "engine/sdl/SdlInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/sdl/SdlSystem.h"

using namespace engine;

namespace {
struct SdlInputTest : ::testing::Test {
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    // This helper hides the engine's Key inside the fixture, which is why the tests write
    // engine::Key in full.
    static SDL_Event Key(Uint32 type, SDL_Scancode code, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
};
}  // namespace

TEST_F(SdlInputTest, KeysMouseTouchAndPadBecomeInput) {
    SdlInput::Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_T), 540, 960);
    SdlInput::Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_1), 540, 960);
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 100;
    down.button.y = 200;
    SdlInput::Translate(down, 540, 960);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    // SDL gives finger positions as fractions of the window, unlike the mouse's pixels: 0.5 × 540
    // = 270 and 0.25 × 960 = 240, the position expected below.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    SdlInput::Translate(finger, 540, 960);
    SDL_Event pad{};
    pad.type = SDL_CONTROLLERBUTTONDOWN;
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    SdlInput::Translate(pad, 540, 960);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(engine::Key::T));
    EXPECT_TRUE(Input::GetKeyDown(engine::Key::Num1));
    EXPECT_TRUE(Input::GetKeyDown(engine::Key::GamepadA));
    EXPECT_TRUE(Input::GetPointerDown());
    // The finger went down after the mouse, at another place, yet the pointer still reports the
    // mouse's position.
    EXPECT_EQ(Input::pointerPosition(), (Vector2{100, 200}));
    // The mouse press must not count as a touch; the check is fatal because the next lines read
    // touch 0.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).id, 7);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{270, 240}));
}

TEST_F(SdlInputTest, RepeatsAndOtherButtonsAreNotPresses) {
    // SDL sends key-down again while a key is held, marked as a repeat; taken as a press, a held
    // key would fire over and over.
    SdlInput::Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE, true), 540, 960);
    SDL_Event right{};
    right.type = SDL_MOUSEBUTTONDOWN;
    right.button.button = SDL_BUTTON_RIGHT;
    SdlInput::Translate(right, 540, 960);
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(engine::Key::Space));
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_EQ(SdlInput::KeyFromScancode(SDL_SCANCODE_ESCAPE), engine::Key::Escape);
    EXPECT_EQ(SdlInput::KeyFromScancode(SDL_SCANCODE_F11), engine::Key::F11);
    EXPECT_EQ(SdlInput::KeyFromScancode(SDL_SCANCODE_Z), engine::Key::Z);
    // SDL's number row runs 1 to 9 and then 0, so 0 does not sit just before 1 as its value
    // suggests.
    EXPECT_EQ(SdlInput::KeyFromScancode(SDL_SCANCODE_0), engine::Key::Num0);
}

// Focus to another window, minimising, hiding and a phone's background all count as the window going
// away; other window events are not input.
TEST_F(SdlInputTest, TheWindowGoingAwayIsAFocusLoss) {
    struct Case {
        Uint32 type;
        Uint8 window;
        bool lost;
    };
    // The second field matters only for window events; the background notice is an event type of
    // its own and leaves it 0.
    const Case cases[] = {{SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, true},
                          {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, true},
                          {SDL_WINDOWEVENT, SDL_WINDOWEVENT_HIDDEN, true},
                          {SDL_APP_WILLENTERBACKGROUND, 0, true},
                          {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MOVED, false},
                          {SDL_WINDOWEVENT, SDL_WINDOWEVENT_SIZE_CHANGED, false}};
    for (const Case& c : cases) {
        // Without this, a loss reported by the case before could leak into one that expects none.
        Input::Reset();
        SDL_Event e{};
        e.type = c.type;
        e.window.event = c.window;
        SdlInput::Translate(e, 540, 960);
        Input::BeginFrame();
        EXPECT_EQ(Input::GetFocusLost(), c.lost) << c.type << " " << int(c.window);
        // Focus coming back must leave Input focused in every case, including those that never
        // lost it.
        SDL_Event back{};
        back.type = SDL_WINDOWEVENT;
        back.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
        SdlInput::Translate(back, 540, 960);
        Input::BeginFrame();
        EXPECT_TRUE(Input::hasFocus());
    }
}

TEST(SdlSystem, TheFirstPreferredLocaleDecidesTheLanguage) {
    struct Case {
        const char* locales;
        SystemLanguage expected;
    };
    // The hint lists locales in order of preference: "en_US,ko_KR" gives English although Korean
    // is listed too, and a bare "ko" works without a country.
    const Case cases[] = {{"ko_KR", SystemLanguage::Korean},
                          {"en_US,ko_KR", SystemLanguage::English},
                          {"ja_JP,ko", SystemLanguage::Japanese},
                          {"ko", SystemLanguage::Korean}};
    for (const auto& c : cases) {
        SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, c.locales);
        EXPECT_EQ(SdlSystem::PreferredLanguage(), c.expected) << c.locales;
    }
    // Hints belong to the whole process, so the override is dropped for the tests that follow.
    SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, nullptr);
    EXPECT_EQ(SdlSystem::Platform(), RuntimePlatform::Other);
}
