// The program: reads the command line, answers what needs no game (help, version, the store's version,
// the scenes) and runs the game (app/GameProgram).
#include <cstdio>
#include <cstdlib>
#include <string>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/GameProgram.h"
#include "engine/app/AppFacts.h"
#include "engine/app/CommandLine.h"
#include "engine/app/SceneManager.h"
#include "engine/core/Log.h"
#include "scenes/GameScenes.h"
#include "services/StoreVersionCheckCommand.h"

namespace {
constexpr int badUsage = 2;
}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // The threads that rasterise sprites and decode sounds hand what they make to the main thread: with
    // one heap for all, what is freed is used again instead of staying in an idle thread's heap.
    mallopt(M_ARENA_MAX, 1);
#endif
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
    return RunGameProgram(options);
}
