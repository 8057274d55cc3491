/*
 * Turns the parsed command line into one run of the game. Prepare checks the options and reports
 * the first problem through error; it also stores the script's actions and the scene name, so it
 * has to succeed before Run. Run resets shared static state, loads the scene and hands over to
 * AppLoop, which calls Finish when the run ends. Finish shuts the scene down, writes the
 * screenshot, closes the trace and decides the exit code.
 */
#include "engine/app/Application.h"

#include <chrono>
#include <filesystem>
#include <system_error>

#include "engine/app/AppFacts.h"
#include "engine/app/AppLoop.h"
#include "engine/app/AppPaths.h"
#include "engine/app/Host.h"
#include "engine/app/InputScript.h"
#include "engine/app/RegularFile.h"
#include "engine/app/SceneManager.h"
#include "engine/app/ScriptPlayer.h"
#include "engine/app/Splash.h"
#include "engine/app/UserFolders.h"
#include "engine/core/Format.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/WallClock.h"

namespace engine {
namespace {
std::string Quoted(const std::string& path) {
    return LogText::Quote(path, LogText::PathLimit);
}

bool MakeFolder(const std::string& path, std::string& why) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) {
        why = ec.message();
        return false;
    }
    if (!std::filesystem::is_directory(path, ec)) {
        why = "not a folder";
        return false;
    }
    return true;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}
}  // namespace

Application::Application(AppOptions options) : opts(std::move(options)), world(std::make_unique<Scene>()) {}

// The active-scene pointer is cleared only when it is this object's scene, and before that scene
// is destroyed, so it is not left dangling. The trace closes last, which also covers a run that
// ended before Finish.
Application::~Application() {
    if (SceneManager::activeScene() == world.get()) SceneManager::SetActiveScene(nullptr);
    world.reset();
    Trace::Close();
}

// The folder lock and the trace come last, so a mistyped scene or screenshot path neither locks
// the data folder nor opens a trace. A --data-dir folder may already have been created by then.
bool Application::Prepare(const std::string& platformDataDir, std::string& error) {
    if (!opts.script.empty()) {
        RegularFile::Result script = RegularFile::Read(opts.script, MaxScriptBytes);
        if (!script.ok()) {
            error = "--script: cannot read " + Quoted(opts.script) + ": " + script.reason;
            return false;
        }
        if (!InputScript::Parse(script.text, actions, error)) return false;
    }

    if (!opts.dataDir.empty()) {
        std::string why;
        if (!MakeFolder(opts.dataDir, why)) {
            error = "--data-dir: cannot use " + Quoted(opts.dataDir) + ": " + why;
            return false;
        }
        AppPaths::SetDataDir(opts.dataDir);
    } else {
        // Without a folder of its own the game keeps nothing, rather than writing wherever it was started.
        std::string why = "the system gave none";
        // With an empty platformDataDir the call is skipped, so why keeps its first text for the
        // warning.
        if (!platformDataDir.empty() && UserFolders::MakePrivate(platformDataDir, why)) {
            AppPaths::SetDataDir(platformDataDir);
        } else {
            if (!platformDataDir.empty()) why = Quoted(platformDataDir) + ": " + why;
            Log::Warning("[Application]No data folder (" + why +
                         "): the save file and the leaderboards are not kept in this run; --data-dir DIR "
                         "keeps them in DIR");
            // Clears a folder set earlier in the process, so hasDataDir is false and the lock
            // below is skipped.
            AppPaths::SetDataDir("");
        }
    }
    sceneName = opts.scene.empty() ? defaultScene : opts.scene;
    if (!SceneManager::Has(sceneName)) {
        error = "--scene: no scene named " + LogText::Quote(sceneName) +
                " (there are: " + Joined(SceneManager::names()) + ")";
        return false;
    }

    if (!opts.screenshot.empty()) {
        // Known before the run rather than after it: the picture's folder must be there.
        std::filesystem::path folder = std::filesystem::path(opts.screenshot).parent_path();
        std::error_code ec;
        // A bare name such as "shot.png" has an empty parent path, meaning the current folder, and
        // passes unchecked.
        if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
            error = "--screenshot: there is no folder " + Quoted(folder.string());
            return false;
        }
    }

    // Once the command line holds up: a mistyped option says so, even beside a game using the folder.
    if (AppPaths::hasDataDir() && !TakeDataFolder(error)) return false;

    if (!opts.trace.empty() && !Trace::Open(opts.trace)) {
        error = "--trace: cannot write " + Quoted(opts.trace);
        return false;
    }
    return true;
}

// Only a held lock stops the start. folderInUse is set for that case alone, which tells it apart
// from the other refusals in Prepare.
bool Application::TakeDataFolder(std::string& error) {
    std::string why;
    switch (folderLock.Take(AppPaths::dataDir(), why)) {
        case DataFolderLock::Outcome::Taken:
            return true;
        case DataFolderLock::Outcome::Held:
            folderInUse = true;
            error = "the data folder " + Quoted(AppPaths::dataDir()) + " is in use: " + why +
                    "; quit that game first, or start this one with --data-dir DIR";
            return false;
        case DataFolderLock::Outcome::Failed:
            // Nothing can be written there either; the save says so when it fails.
            Log::Warning("[Application]Cannot lock the data folder (" + why + ")");
            return true;
    }
    return true;
}

int Application::Run(Host& host, float splashSeconds) {
    // AppLoop::Frame stops on a pending quit, so one left from an earlier run would end this one
    // after its first frame.
    AppFacts::ForgetQuit();
    Time::Reset();
    Input::Reset();
    auto seed = opts.seed ? *opts.seed
                          : static_cast<std::uint32_t>(
                                std::chrono::steady_clock::now().time_since_epoch().count() & 0xffffffffu);
    // Seeded before the scene loads, so random draws made while loading follow the seed too; the
    // log line below gives the value to pass to --seed.
    Random::Seed(seed);
    // A deterministic run keeps its own calendar time: it starts now and moves with the frames, so the
    // time of day gives the same game however fast the frames go.
    if (opts.fixedDt > 0) WallClock::FollowRunTime(WallClock::SystemUnixMicroseconds());
    if (opts.lang == "ko") AppFacts::SetSystemLanguage(SystemLanguage::Korean);
    if (opts.lang == "en") AppFacts::SetSystemLanguage(SystemLanguage::English);
    Log::Info(Format("Iceberry {0}, seed {1}, system language {2}", AppFacts::version(), seed,
                     SystemLanguageName(AppFacts::systemLanguage())));
    if (Trace::enabled())
        Trace::Line("App.Start")
            .Field("version", AppFacts::version())
            .Field("seed", static_cast<std::int64_t>(seed));

    SceneManager::SetActiveScene(world.get());
    if (!SceneManager::LoadSceneAdditive(sceneName)) {
        // This return bypasses Finish, so the clock is put back here.
        WallClock::UseSystemClock();
        return 1;
    }
    Splash::Show(*world, splashSeconds);

    AppLoop::Settings settings;
    settings.fixedDt = opts.fixedDt;
    settings.frames = opts.frames;
    // A host without real time draws nothing during the run; Finish can still take the screenshot.
    settings.render = host.realTime();
    AppLoop loop(*world, host, settings);
    ScriptPlayer player(actions);
    if (!actions.empty())
        loop.SetInput(&player);
    else if (input)
        loop.SetInput(input);
    int code = 0;
    // In a browser window the loop does not return (the page calls its turns): the end of the run is
    // written where the loop ends.
    loop.Run([&] { code = Finish(loop); });
    return code;
}

// The scene quits first and the queue is drained after beforeEnd, so work either of them queued
// still runs before the picture is taken. A failed screenshot or trace gives exit code 1, but the
// remaining steps still run.
int Application::Finish(AppLoop& loop) {
    world->Quit();
    if (beforeEnd) beforeEnd();
    MainThreadQueue::Drain();
    int code = 0;
    if (!opts.screenshot.empty()) {
        if (loop.Screenshot(opts.screenshot))
            Log::Info("Saved the screenshot " + opts.screenshot);
        else
            code = 1;
    }
    if (Trace::enabled()) Trace::Line("App.End").Field("frames", static_cast<std::int64_t>(loop.framesRun()));
    Log::Info(Format("Ran {0} logic frames", loop.framesRun()));
    // Close comes after the last Trace::Line; its result turns a trace that could not be written
    // into a failed run.
    if (!Trace::Close()) {
        Log::Error("Cannot write the trace " + opts.trace + ": " + Trace::failure());
        code = 1;
    }
    WallClock::UseSystemClock();
    return code;
}

}  // namespace engine
