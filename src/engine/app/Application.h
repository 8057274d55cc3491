#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/AppOptions.h"
#include "engine/app/DataFolderLock.h"
#include "engine/app/ScriptAction.h"

namespace engine {

class AppLoop;
class FrameInput;
class Host;
class Scene;

// The game's run from a parsed command line: checks what the options name (script, trace, data
// folder, scene) before any window opens, then loads the first scene, shows the splash and runs the
// frame loop until the end, taking the screenshot if asked.
class Application {
  public:
    static constexpr const char* defaultScene = "start";
    // An input script is a few lines a second of play; anything near this size is no script.
    static constexpr std::size_t MaxScriptBytes = 64u << 20;

    explicit Application(AppOptions options);
    ~Application();

    // Reads the script, opens the trace, makes the data folder (`platformDataDir` unless --data-dir)
    // and checks the first scene exists. False with a one-line error naming the option when one is bad.
    // A platform folder that is empty (the system gave none) or cannot be made is no error: the run
    // goes on without a data folder, keeping nothing, and a warning says so. A data folder that another
    // game owns (DataFolderLock) is refused: false, with dataFolderInUse() true.
    bool Prepare(const std::string& platformDataDir, std::string& error);
    bool dataFolderInUse() const { return folderInUse; }

    // Runs once the frame loop has ended, before the run's last trace line (the program waits there for
    // the saves its writer thread still holds, so their outcome is traced).
    void SetBeforeEnd(std::function<void()> work) { beforeEnd = std::move(work); }

    // Runs the game on the host; returns the exit code (0, or 1 when the screenshot or the trace could
    // not be written).
    int Run(Host& host, float splashSeconds);

    // Input played into every frame by the program (the bot of --autoplay) when there is no script.
    void SetInput(FrameInput* source) { input = source; }

    Scene& scene() { return *world; }
    const AppOptions& options() const { return opts; }
    const std::string& firstScene() const { return sceneName; }

  private:
    bool TakeDataFolder(std::string& error);
    // What follows the frames: the screenshot, the trace's last line; the exit code.
    int Finish(AppLoop& loop);

    DataFolderLock folderLock;  // first: the folder stays the game's until everything else has gone
    AppOptions opts;
    std::unique_ptr<Scene> world;
    std::vector<ScriptAction> actions;
    FrameInput* input = nullptr;
    std::string sceneName;
    std::function<void()> beforeEnd;
    bool folderInUse = false;
};

}  // namespace engine
