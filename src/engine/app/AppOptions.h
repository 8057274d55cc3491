#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/render/RendererChoice.h"

namespace engine {

// What the command line asked for. Defaults are an ordinary windowed run.
struct AppOptions {
    bool help = false;
    bool version = false;
    std::string dataDir;                // empty: the platform's per-user folder
    std::optional<std::uint32_t> seed;  // none: seeded from the clock
    std::string lang;                   // "ko" or "en"; empty: the system language decides
    int windowWidth = 540, windowHeight = 960;
    bool fullscreen = false;
    bool mute = false;
    RendererChoice renderer = RendererChoice::Automatic;
    bool headless = false;
    std::int64_t frames = -1;  // quit after this many logic frames; -1 runs until quit
    double fixedDt = 0;        // > 0: every frame is exactly this long (deterministic runs)
    std::string script;        // input script file
    std::string trace;         // trace file (JSON lines)
    std::string screenshot;    // PNG of the last frame
    std::string scene;         // first scene; empty: the default
    bool listScenes = false;   // print the scene names and exit
    // "house": the game's own advertisements; "none": never an advertisement.
    std::string ads = "house";
    // Look up the version published in the store, print it and exit.
    bool checkStoreVersion = false;
    // A bot plays the game through its input (--autoplay [SEED]; the seed is the run's, as --seed).
    bool autoplay = false;
    std::optional<std::uint32_t> autoplaySeed;  // as given to --autoplay; the parser makes it the seed
    std::string record;                         // with --autoplay: the bot's input written as an input script
    // The online leaderboard's server (--scores URL, "http(s)://host[:port][/path]"), "none" for the
    // local leaderboard; unset: the build's default.
    std::optional<std::string> scores;
};

}  // namespace engine
