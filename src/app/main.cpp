// The program: reads the command line, starts the engine on the desktop (a window with sound) or
// headless (no window, no sound; real pixels only when a screenshot is asked for), and runs the game.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/app/AppFacts.h"
#include "engine/app/AppPaths.h"
#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/app/SceneManager.h"
#include "engine/app/Splash.h"
#include "engine/app/StopSignals.h"
#include "engine/core/Log.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/render/Screen.h"
#include "engine/sdl/SdlHost.h"
#include "engine/sdl/SdlOffscreen.h"
#include "engine/sdl/SdlSystem.h"
#include "scenes/GameScenes.h"
#include "services/DesktopServices.h"
#include "services/StoreVersionCheckCommand.h"

namespace {
constexpr int badUsage = 2;

int RunHeadless(engine::Application& app) {
    const auto& o = app.options();
    // Ctrl+C ends the frame and then stops cleanly; a second one ends the run at once.
    engine::StopSignals::Install(engine::HeadlessHost::Interrupt);
    engine::Screen::SetSize(static_cast<float>(o.windowWidth), static_cast<float>(o.windowHeight));
    if (o.screenshot.empty()) {
        engine::HeadlessHost host;
        return app.Run(host, 0);
    }
    engine::SdlOffscreen pixels;
    if (!pixels.Open(o.windowWidth, o.windowHeight)) return 1;
    engine::HeadlessHost host(pixels.renderer());
    return app.Run(host, 0);
}

int RunWindowed(engine::Application& app) {
    const auto& o = app.options();
    engine::SdlHost host;
    if (!host.Open({o.windowWidth, o.windowHeight, o.fullscreen, o.mute})) return 1;
    // SDL turns the first Ctrl+C into a quit event; a second one, when a frame hangs, ends the run.
    engine::StopSignals::Install();
    return app.Run(host, engine::Splash::defaultDuration);
}
}  // namespace

int main(int argc, char** argv) {
    // A line the log is still counting repeats of gets its count when the program ends.
    std::atexit([] { engine::Log::Flush(); });
    engine::AppOptions options;
    std::string error;
    if (!engine::CommandLine::Parse(argc, argv, options, error)) {
        std::fprintf(stderr, "iceberry: %s\n", error.c_str());
        return badUsage;
    }
    if (options.help) {
        std::fputs((engine::CommandLine::HelpText() + GameScenesHelp()).c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("iceberry %s\n", engine::AppFacts::version().c_str());
        return 0;
    }
    if (options.checkStoreVersion) return RunStoreVersionCheck();

    RegisterGameScenes();
    if (options.listScenes) {
        for (const std::string& name : engine::SceneManager::names()) std::printf("%s\n", name.c_str());
        return 0;
    }
    engine::SdlSystem::ReportFacts();
    engine::Application app(options);
    if (!app.Prepare(options.dataDir.empty() ? engine::SdlSystem::DataFolder() : std::string(), error)) {
        std::fprintf(stderr, "iceberry: %s\n", error.c_str());
        return badUsage;
    }
    // Says which copy of the pictures and sounds this run plays with (a checkout, an install,
    // $ICEBERRY_ASSETS).
    engine::Log::Info("Assets in " + engine::AppPaths::assetDir());
    DesktopServices services(app.scene(), options.ads);
    return options.headless ? RunHeadless(app) : RunWindowed(app);
}
