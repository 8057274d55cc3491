#include "engine/app/Application.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/app/AppFacts.h"
#include "engine/app/AppPaths.h"
#include "engine/app/FrameInput.h"
#include "engine/app/SceneManager.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/core/WallClock.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// Counts pointer presses, as a game behaviour would read them.
struct Presses : Behaviour {
    int count = 0;
    void Update() override { count += Input::GetPointerDown() ? 1 : 0; }
};

// Keeps the calendar clock as each frame sees it.
struct ClockReader : Behaviour {
    std::vector<std::int64_t> seen;
    void Update() override { seen.push_back(WallClock::UnixMicroseconds()); }
};

// Input played by the program itself (as the bot's): a press in every other frame.
struct Presser : FrameInput {
    int frames = 0, ended = 0;
    bool BeginFrame(double) override {
        InputEvent e;
        e.type = frames++ % 2 == 0 ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp;
        Input::Queue(e);
        return true;
    }
    void EndFrame() override { ++ended; }
};

struct ApplicationTest : ::testing::Test {
    void SetUp() override {
        const char* base = std::getenv("ICEBERRY_TEST_TMP");
        dir = fs::path(base ? base : "/tmp") /
              ("app-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        SceneManager::Clear();
        SceneManager::Register(Application::defaultScene, [](Scene& s) {
            s.CreateObject("Camera")->AddComponent<Camera>();
            auto* r = s.CreateObject("Penguin")->AddComponent<SpriteRenderer>();
            r->SetSprite(SpriteLibrary::Get("penguin_run0", {4.65f, 4.0f}));
            s.CreateObject("Counter")->AddComponent<Presses>();
        });
    }
    void TearDown() override {
        SceneManager::Clear();
        AppFacts::Reset();
        fs::remove_all(dir);
    }
    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir;
};
}  // namespace

TEST_F(ApplicationTest, RunsTheScriptForTheFramesAskedAndTracesTheRun) {
    AppOptions o;
    o.headless = true;
    o.frames = 30;
    o.seed = 7;
    o.script = Write("in.txt", "0.1 click 270 480\n0.2 click 10 10\n");
    o.trace = (dir / "trace.jsonl").string();
    o.dataDir = (dir / "data" / "nested").string();
    Application app(o);
    std::string error;
    ASSERT_TRUE(app.Prepare("/nonexistent-platform-dir", error)) << error;
    EXPECT_EQ(AppPaths::dataDir(), o.dataDir);
    EXPECT_TRUE(fs::is_directory(o.dataDir));
    HeadlessHost host;
    EXPECT_EQ(app.Run(host, 0), 0);
    EXPECT_TRUE(AppFacts::isSplashDone());
    EXPECT_EQ(app.scene().Find("Counter")->GetComponent<Presses>()->count, 2);
    EXPECT_TRUE(app.scene().IsLoaded(Application::defaultScene));
    EXPECT_EQ(host.recording().framesRendered(), 0);  // headless draws nothing unless asked

    std::string trace = Read(dir / "trace.jsonl");
    std::istringstream lines(trace);
    std::string line, last;
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        EXPECT_EQ(line.rfind("{\"t\":", 0), 0u) << line;
        EXPECT_NE(line.find(",\"f\":"), std::string::npos) << line;
        EXPECT_NE(line.find(",\"ev\":\""), std::string::npos) << line;
        EXPECT_EQ(line.back(), '}');
        last = line;
    }
    EXPECT_EQ(count, 4) << trace;  // start, two script actions, end
    EXPECT_NE(trace.find("\"ev\":\"App.Start\""), std::string::npos);
    // A script action is traced in the frame it took effect in: the 6th ends at 0.1 s.
    EXPECT_NE(trace.find("{\"t\":0.100,\"f\":6,\"ev\":\"Script.Action\",\"line\":1,"), std::string::npos)
        << trace;
    EXPECT_EQ(last, "{\"t\":0.500,\"f\":30,\"ev\":\"App.End\",\"frames\":30}");
}

TEST_F(ApplicationTest, BadOptionsAreNamedBeforeTheRun) {
    struct Case {
        std::function<void(AppOptions&)> set;
        std::string error;
    };
    std::string badScript = Write("bad.txt", "0 click 1 1\n1 fly\n");
    // What is no script is refused before a byte is read: a folder, a FIFO (which would wait for a
    // writer), a device that never ends, a file too large to be one.
    const std::string fifo = (dir / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = Write("huge.txt", "");
    fs::resize_file(huge, Application::MaxScriptBytes + 1);
    const Case cases[] = {
        {[&](AppOptions& o) { o.script = (dir / "missing.txt").string(); },
         "--script: cannot read '" + (dir / "missing.txt").string() + "': No such file or directory"},
        {[&](AppOptions& o) { o.script = dir.string(); },
         "--script: cannot read '" + dir.string() + "': a folder, not a file"},
        {[&](AppOptions& o) { o.script = fifo; }, "--script: cannot read '" + fifo + "': not a regular file"},
        {[&](AppOptions& o) { o.script = "/dev/zero"; },
         "--script: cannot read '/dev/zero': not a regular file"},
        {[&](AppOptions& o) { o.script = huge; },
         "--script: cannot read '" + huge + "': too large (67108865 bytes, at most 67108864)"},
        {[&](AppOptions& o) { o.script = badScript; },
         "script:2: unknown action 'fly' (click, down, up, move, key, keydown, keyup, focus, window, quit)"},
        {[&](AppOptions& o) { o.scene = "title"; }, "--scene: no scene named 'title' (there are: start)"},
        {[&](AppOptions& o) { o.trace = (dir / "no" / "such" / "t.jsonl").string(); },
         "--trace: cannot write '" + (dir / "no" / "such" / "t.jsonl").string() + "'"},
        {[&](AppOptions& o) { o.dataDir = badScript + "/data"; },
         "--data-dir: cannot use '" + badScript + "/data'"},
    };
    for (const auto& c : cases) {
        AppOptions o;
        c.set(o);
        Application app(o);
        std::string error;
        EXPECT_FALSE(app.Prepare("", error));
        EXPECT_EQ(error.substr(0, c.error.size()), c.error);
    }
}

// The player's folder cannot be made (a read-only home): the run goes on keeping nothing, says so,
// and never falls back to the folder it was started in.
TEST_F(ApplicationTest, WithoutAPlatformDataFolderNothingIsKept) {
    const std::string blocker = Write("plain-file", "x");
    for (const std::string& platform : {blocker + "/iceberry", std::string()}) {
        AppPaths::SetDataDir((dir / "earlier").string());
        AppOptions o;
        Application app(o);
        std::string error;
        LogCapture log;
        ASSERT_TRUE(app.Prepare(platform, error)) << error;
        EXPECT_EQ(AppPaths::dataDir(), "");
        EXPECT_TRUE(log.Contains("[Application]No data folder (")) << platform;
        EXPECT_TRUE(
            log.Contains("the save file and the leaderboards are not kept in this run; --data-dir DIR "
                         "keeps them in DIR"));
    }
}

TEST_F(ApplicationTest, LangOverridesTheSystemLanguage) {
    AppFacts::SetSystemLanguage(SystemLanguage::English);
    AppOptions o;
    o.frames = 1;
    o.lang = "ko";
    Application app(o);
    std::string error;
    ASSERT_TRUE(app.Prepare("", error));
    HeadlessHost host;
    app.Run(host, 0);
    EXPECT_EQ(AppFacts::systemLanguage(), SystemLanguage::Korean);
}

TEST_F(ApplicationTest, SplashRunsForItsTimeAndDrawsAboveEverything) {
    AppOptions o;
    o.frames = 30;
    Application app(o);
    std::string error;
    ASSERT_TRUE(app.Prepare("", error));
    HeadlessHost host;
    app.Run(host, 1.0f);
    EXPECT_FALSE(AppFacts::isSplashDone());
    ASSERT_NE(app.scene().Find("Splash"), nullptr);
    for (int i = 0; i < 31; ++i) app.scene().Step(1 / 60.0f);
    EXPECT_TRUE(AppFacts::isSplashDone());
}

// A run with a fixed step keeps a calendar clock of its own that moves exactly with its frames, so what
// hangs on the time of day plays the same however fast the machine is; the system's clock is back after.
TEST_F(ApplicationTest, AFixedStepRunsCalendarClockMovesWithItsFrames) {
    SceneManager::Register("clock", [](Scene& s) { s.CreateObject("Clock")->AddComponent<ClockReader>(); });
    for (double step : {0.0, 0.5}) {
        AppOptions o;
        o.headless = true;
        o.frames = 4;
        o.fixedDt = step;
        o.scene = "clock";
        o.dataDir = (dir / "data").string();
        Application app(o);
        std::string error;
        ASSERT_TRUE(app.Prepare("", error)) << error;
        HeadlessHost host;
        ASSERT_EQ(app.Run(host, 0), 0);
        const auto& seen = app.scene().FindObjectOfType<ClockReader>()->seen;
        ASSERT_EQ(seen.size(), 4u);
        if (step > 0) {
            for (size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i] - seen[i - 1], 500000) << i;
            EXPECT_LT(std::llabs(seen[0] - WallClock::SystemUnixMicroseconds()), 60'000'000LL);
        } else {
            // Back to back without a fixed step, four frames take far less than the 4 × 1/60 s of game time.
            EXPECT_LT(seen.back() - seen.front(), 50'000);
        }
        EXPECT_FALSE(WallClock::followsRunTime());
    }
}

// Input the program plays (the bot) reaches the frames like a script's; a script, when given, wins.
TEST_F(ApplicationTest, TheProgramsOwnInputPlaysWhenThereIsNoScript) {
    for (bool script : {false, true}) {
        AppOptions o;
        o.headless = true;
        o.frames = 6;
        o.dataDir = (dir / "data").string();
        if (script) o.script = Write("one.txt", "0 click 10 10\n");
        Application app(o);
        std::string error;
        ASSERT_TRUE(app.Prepare("", error)) << error;
        Presser presser;
        app.SetInput(&presser);
        HeadlessHost host;
        ASSERT_EQ(app.Run(host, 0), 0);
        EXPECT_EQ(app.scene().FindObjectOfType<Presses>()->count, script ? 1 : 3);
        EXPECT_EQ(presser.ended, script ? 0 : 6);
    }
}
