#pragma once
#include <string>

#include "engine/app/Platform.h"
#include "engine/app/RuntimePlatform.h"
#include "engine/app/SystemLanguage.h"

namespace engine {

// What the game may ask about the application and the device: its version, the platform, the system
// language, and whether the start-up splash has finished. The start-up sets them (the system language
// from the preferred locales, or --lang); tests set them directly and call Reset between cases.
class AppFacts {
  public:
    // The game's version as the build gives it ("1.0.0").
    static const std::string& version();
    static RuntimePlatform platform() { return runtimePlatform; }
    static SystemLanguage systemLanguage() { return language; }
    // True once the engine's start-up splash has gone (at once in tests and --headless runs).
    static bool isSplashDone() { return splashDone; }

    // Opens a web page through the installed UrlOpener; false when it was refused.
    static bool OpenURL(const std::string& url);
    // The player asked the game to end (the title's quit popup): the frame loop stops after this frame,
    // as when the window is closed.
    static void Quit() { quitAsked = true; }
    // Whether the player can end the program: a browser tab has none to end (the player closes the tab).
    static constexpr bool canQuit() { return !Platform::browser; }
    static bool isQuitAsked() { return quitAsked; }
    static void ForgetQuit() { quitAsked = false; }

    static void SetPlatform(RuntimePlatform p) { runtimePlatform = p; }
    static void SetSystemLanguage(SystemLanguage l) { language = l; }
    static void SetSplashDone(bool done) { splashDone = done; }
    // Back to the start-up defaults: other platform, English, splash done.
    static void Reset();

  private:
    static inline RuntimePlatform runtimePlatform = RuntimePlatform::Other;
    static inline SystemLanguage language = SystemLanguage::English;
    static inline bool splashDone = true;
    static inline bool quitAsked = false;
};

}  // namespace engine
