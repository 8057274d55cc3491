/*
 * Drives a real SdlHost through SDL's event queue: tests push made-up events, PumpEvents turns
 * them into input or window changes, and the results are read back from Input and the window.
 * Input and Screen are global state, so the fixture resets them around each test. Key and pointer
 * presses are read after Input::BeginFrame, which has to follow the pump.
 */
#include "engine/sdl/SdlHost.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "engine/app/Clipboard.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Input.h"
#include "engine/render/Screen.h"
#include "engine/sdl/SdlMixerAudio.h"

using namespace engine;

namespace {
// ctest runs with SDL's dummy video and audio drivers: a real window and mixer without a display.
struct SdlHostTest : ::testing::Test {
    void SetUp() override {
        Input::Reset();
        // A failed ASSERT in SetUp makes gtest skip the test body, so no test runs on an unopened
        // host.
        ASSERT_TRUE(host.Open({480, 800, false, true}));
    }
    void TearDown() override {
        Input::Reset();
        Screen::SetSize(540, 960);
    }
    // SDL copies the event into its queue, so a local one will do. The rest stays zero, the key
    // symbol included: only the scancode and modifiers tell the host which key it is.
    static void PushKey(SDL_Scancode code, Uint16 mod = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = code;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }
    SdlHost host;
};
}  // namespace

TEST_F(SdlHostTest, OpensAWindowOfTheAskedSizeAndInstallsItsBackends) {
    EXPECT_FLOAT_EQ(Screen::width(), 480);
    EXPECT_FLOAT_EQ(Screen::height(), 800);
    // The cast gives null for any other backend, hence the ASSERT before mixer is used.
    auto* mixer = dynamic_cast<SdlMixerAudio*>(&AudioBackend::Current());
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ(mixer->masterVolume(), 0);  // opened muted (--mute): every sound of the game is silent
    EXPECT_TRUE(host.realTime());
    EXPECT_TRUE(host.PumpEvents());
}

TEST_F(SdlHostTest, EventsBecomeInputAndF11OrAltEnterToggleFullScreen) {
    PushKey(SDL_SCANCODE_T);
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 40;
    click.button.y = 50;
    SDL_PushEvent(&click);
    EXPECT_TRUE(host.PumpEvents());
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(Key::T));
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_EQ(Input::pointerPosition(), (Vector2{40, 50}));

    EXPECT_FALSE(host.window().fullscreen());
    PushKey(SDL_SCANCODE_F11);
    host.PumpEvents();
    EXPECT_TRUE(host.window().fullscreen());
    // Starts from the full screen F11 left, so this press must switch back.
    PushKey(SDL_SCANCODE_RETURN, KMOD_LALT);
    host.PumpEvents();
    EXPECT_FALSE(host.window().fullscreen());
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(Key::F11));  // the toggle is the window's, not the game's
    EXPECT_FALSE(Input::GetKeyDown(Key::Return));
}

TEST_F(SdlHostTest, ClosingTheWindowEndsTheRun) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(host.PumpEvents());
}

TEST_F(SdlHostTest, SleepsAboutAsLongAsAsked) {
    double before = host.Now();
    host.Sleep(0.01);
    double slept = host.Now() - before;
    // Allows 1 ms of timer rounding below the 10 ms asked, and a long delay above it on a busy
    // machine.
    EXPECT_GE(slept, 0.009);
    EXPECT_LT(slept, 0.5);
}
