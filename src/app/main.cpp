// The program: reads the command line, starts the engine on the desktop (a window with sound) or
// headless (no window, no sound; real pixels only when a screenshot is asked for), and runs the game.
#include <csignal>
#include <cstdio>
#include <string>

#include "engine/app/AppFacts.h"
#include "engine/app/AppPaths.h"
#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/app/Splash.h"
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

void Interrupted(int) {
    engine::HeadlessHost::Interrupt();
}

int RunHeadless(engine::Application& app) {
    const auto& o = app.options();
    // A window hears Ctrl+C through SDL; a headless run ends its frame and then stops cleanly.
    std::signal(SIGINT, Interrupted);
    std::signal(SIGTERM, Interrupted);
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
    return app.Run(host, engine::Splash::defaultDuration);
}
}  // namespace

int main(int argc, char** argv) {
    engine::AppOptions options;
    std::string error;
    if (!engine::CommandLine::Parse(argc, argv, options, error)) {
        std::fprintf(stderr, "iceberry: %s\n", error.c_str());
        return badUsage;
    }
    if (options.help) {
        std::fputs(engine::CommandLine::HelpText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("iceberry %s\n", engine::AppFacts::version().c_str());
        return 0;
    }
    if (options.checkStoreVersion) return RunStoreVersionCheck();

    RegisterGameScenes();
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
