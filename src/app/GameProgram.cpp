#include "app/GameProgram.h"

#include <cstdio>
#include <optional>
#include <string>

#include "autoplay/AutoPlayer.h"
#include "data/SaveDatas.h"
#include "data/SaveFileWriter.h"
#include "engine/app/AppFacts.h"
#include "engine/app/AppPaths.h"
#include "engine/app/Application.h"
#include "engine/app/Platform.h"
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
#include "services/AdManager.h"
#include "services/DesktopServices.h"
#include "services/GameServiceManager.h"

namespace {
constexpr int badUsage = 2;
constexpr int inUse = 3;

std::string InUseMessage() {
    if (engine::AppFacts::systemLanguage() == engine::SystemLanguage::Korean)
        return "Iceberry가 이미 실행 중이에요. 실행 중인 게임을 닫은 뒤 다시 시작해 주세요.";
    return "Iceberry is already running. Close the game that is running, then start it again.";
}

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
    if (!pixels.Open(
            o.windowWidth, o.windowHeight,
            o.renderer == engine::RendererChoice::Automatic ? engine::RendererChoice::Software : o.renderer))
        return 1;
    engine::HeadlessHost host(pixels.renderer());
    return app.Run(host, 0);
}

int RunWindowed(engine::Application& app) {
    const auto& o = app.options();
    engine::SdlHost host;
    if (!host.Open({o.windowWidth, o.windowHeight, o.fullscreen, o.mute, o.renderer})) return 1;
    // The save file is written on a thread of its own while the window plays: the frame that ends a round
    // shows its score without waiting on the disk. What is handed over is written before the run returns.
    // The browser has no threads (and its files are in memory): the game writes them itself.
    std::optional<ferrow::SaveFileWriter> saves;
    std::optional<SaveDatas::WriterInUse> savesInUse;
    if constexpr (engine::Platform::threads) {
        saves.emplace();
        savesInUse.emplace(*saves);
        app.SetBeforeEnd([&saves] { saves->Flush(); });  // the last saves' outcomes reach the trace
    }
    // SDL turns the first Ctrl+C into a quit event; a second one, when a frame hangs, ends the run.
    engine::StopSignals::Install();
    return app.Run(host, engine::Splash::defaultDuration);
}

int Run(engine::Application& app) {
    return app.options().headless ? RunHeadless(app) : RunWindowed(app);
}
}  // namespace

int RunGameProgram(const engine::AppOptions& options, FrameWatch* watch) {
    engine::SdlSystem::ReportFacts();
    engine::Application app(options);
    std::string error;
    if (!app.Prepare(options.dataDir.empty() ? engine::SdlSystem::DataFolder() : std::string(), error)) {
        std::fprintf(stderr, "iceberry: %s\n", error.c_str());
        if (!app.dataFolderInUse()) return badUsage;
        // A player who started the game twice from the menu sees no terminal: the window says it.
        if (!options.headless) engine::SdlSystem::ShowError(InUseMessage());
        return inUse;
    }
    // Says which copy of the pictures and sounds this run plays with (a checkout, an install,
    // $ICEBERRY_ASSETS).
    engine::Log::Info("Assets in " + engine::AppPaths::assetDir());
    // The online leaderboard when --scores (or the build) names a server; "none" keeps the local one.
    std::string scores = options.scores.value_or(DesktopServices::DefaultScoresServer());
    if (scores == "none") scores.clear();
    DesktopServices services(app.scene(), options.ads, scores);
    if (watch) app.SetInput(watch);
    if (!options.autoplay) return Run(app);

    // The bot plays in place of the player's hands: a demo in a window, a reproducible run headless.
    AutoPlayer bot(app.scene(), {options.headless, options.record, options.fixedDt});
    if (!bot.Open(error)) {
        std::fprintf(stderr, "iceberry: %s\n", error.c_str());
        return badUsage;
    }
    if (watch)
        watch->inner = &bot;
    else
        app.SetInput(&bot);
    int code = Run(app);
    if (watch) watch->inner = nullptr;
    if (!bot.Finish() && code == 0) code = 1;
    return code;
}

void BeginAnotherGameProgramRun() {
    engine::SceneManager::Clear();
    RegisterGameScenes();
}

void EndAnotherGameProgramRun() {
    engine::SceneManager::Clear();
    SaveDatas::ResetInstanceForTests();
    AdManager::ResetForTests();
    GameServiceManager::ResetForTests();
    engine::AppFacts::Reset();
}
