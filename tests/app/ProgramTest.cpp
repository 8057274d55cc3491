// The game's executable run through main, as a player, a script or the system runs it. In the asan
// build this is the sanitized game itself, so what happens at exit (single instances, the backends
// they hold) is checked for every scene too.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/ProgramRun.h"
#include "data/TempFolder.h"

namespace fs = std::filesystem;
using testsupport::ProgramRun;

namespace {

struct ProgramTest : ::testing::Test {
    void SetUp() override { ASSERT_FALSE(folder.path().empty()) << "cannot make a temporary folder"; }
    std::string Path(const std::string& name) const { return (dir / name).string(); }

    // What a sanitizer or the runtime says when something went wrong, if anything.
    static std::string Complaint(const std::string& err) {
        for (const char* sign : {"AddressSanitizer", "LeakSanitizer", "runtime error:", "terminate called"}) {
            size_t at = err.find(sign);
            if (at != std::string::npos) return err.substr(at > 200 ? at - 200 : 0, 2000);
        }
        return {};
    }
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) lines.push_back(line);
        return lines;
    }

    TempFolder folder;  // removed again after the test
    const fs::path dir{folder.path()};
};

}  // namespace

// Every scene the program offers starts, runs long enough for its services to come up (house
// advertisements are ready after a second), and exits through main with code 0 and nothing said
// by a sanitizer: the single instances and the packages they hold are torn down in order.
TEST_F(ProgramTest, EverySceneRunsAndExitsCleanly) {
    ProgramRun list({"--list-scenes"});
    ProgramRun::Ending listed = list.Wait();
    ASSERT_TRUE(listed.exited && listed.code == 0) << listed.err;
    const std::vector<std::string> scenes = Lines(listed.out);
    ASSERT_FALSE(scenes.empty());
    for (const std::string& scene : scenes) {
        for (const char* ads : {"house", "none"}) {
            ProgramRun run({"--headless", "--frames", "150", "--scene", scene, "--ads", ads, "--data-dir",
                            Path("data-" + scene), "--seed", "7"});
            ProgramRun::Ending end = run.Wait();
            EXPECT_TRUE(end.exited) << scene << " --ads " << ads << ": signal " << end.signal
                                    << (end.hung ? " (hung)" : "") << "\n"
                                    << Complaint(end.err);
            EXPECT_EQ(end.code, 0) << scene << " --ads " << ads << "\n" << end.err.substr(0, 4000);
            EXPECT_EQ(Complaint(end.err), "") << scene << " --ads " << ads;
        }
    }
}

// A screenshot or a trace that cannot be written is an error with its reason and a failing exit code,
// never "saved" and an empty file.
TEST_F(ProgramTest, ScreenshotAndTraceOnAFullDiskSayWhatFailed) {
    {
        ProgramRun run({"--headless", "--frames", "3", "--scene", "board", "--data-dir", Path("data"),
                        "--screenshot", "/dev/full"});
        ProgramRun::Ending end = run.Wait();
        EXPECT_TRUE(end.exited);
        EXPECT_NE(end.code, 0);
        EXPECT_NE(end.err.find("Cannot save the screenshot /dev/full: write: No space left on device"),
                  std::string::npos)
            << end.err;
        EXPECT_EQ(end.err.find("Saved the screenshot"), std::string::npos) << end.err;
    }
    {
        ProgramRun run({"--headless", "--frames", "3", "--scene", "board", "--data-dir", Path("data"),
                        "--trace", "/dev/full"});
        ProgramRun::Ending end = run.Wait();
        EXPECT_TRUE(end.exited);
        EXPECT_NE(end.code, 0);
        EXPECT_NE(end.err.find("Cannot write the trace /dev/full: No space left on device"),
                  std::string::npos)
            << end.err;
    }
}

// What is no script ends the run before it starts, with exit code 2 and one line saying why; a FIFO
// is refused at once rather than waited on.
TEST_F(ProgramTest, AScriptThatIsNoFileIsRefusedAtOnce) {
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
    for (const std::string& script : {std::string("/dev/zero"), Path("fifo"), dir.string()}) {
        ProgramRun run({"--headless", "--frames", "3", "--data-dir", Path("data"), "--script", script});
        ProgramRun::Ending end = run.Wait(std::chrono::seconds(30));
        EXPECT_FALSE(end.hung) << script;
        EXPECT_TRUE(end.exited && end.code == 2) << script << ": " << end.err;
        EXPECT_EQ(Lines(end.err).size(), 1u) << end.err;
        EXPECT_EQ(end.err.rfind("iceberry: --script: cannot read '" + script + "': ", 0), 0u) << end.err;
    }
}

// A home where the data folder cannot be made (read-only, or not a folder at all): the game says so,
// runs, keeps nothing, and writes nothing into the folder it was started in.
TEST_F(ProgramTest, WithoutADataFolderNothingLandsWhereTheGameWasStarted) {
    std::ofstream(Path("plain-file")) << "x";
    fs::create_directories(Path("started-here"));
    ProgramRun::Setup setup;
    setup.cwd = Path("started-here");
    setup.env["HOME"] = Path("plain-file") + "/home";
    setup.env["XDG_DATA_HOME"] = Path("plain-file") + "/home/.local/share";
    ProgramRun run({"--headless", "--frames", "150", "--scene", "services"}, setup);
    ProgramRun::Ending end = run.Wait();
    EXPECT_TRUE(end.exited && end.code == 0) << end.err;
    EXPECT_NE(end.err.find("[Application]No data folder ("), std::string::npos) << end.err;
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(Path("started-here")))
        left.push_back(entry.path().string());
    EXPECT_TRUE(left.empty()) << left.front();
}

namespace {
// Bytes waiting unread in a pipe.
int Waiting(int fd) {
    int n = 0;
    return ::ioctl(fd, FIONREAD, &n) == 0 ? n : -1;
}
}  // namespace

// A frame that hangs (here: writing its trace into a pipe that nobody reads) must not make the game
// deaf. The first SIGTERM asks for a clean stop, which comes once the frame ends; a second one ends
// the process at once.
TEST_F(ProgramTest, ASecondSignalEndsAHungRunAtOnceAndTheFirstStopsItCleanly) {
    for (bool second : {true, false}) {
        const std::string fifo = Path(second ? "trace-a" : "trace-b");
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(reader, 0);
        ProgramRun run(
            {"--headless", "--scene", "board", "--seed", "3", "--data-dir", Path("data"), "--trace", fifo});
        // Wait until the pipe is full: the game now hangs in the middle of a frame.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        int last = -1;
        for (int steady = 0; steady < 20 && std::chrono::steady_clock::now() < deadline;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            int now = Waiting(reader);
            steady = now > 0 && now == last ? steady + 1 : 0;
            last = now;
        }
        ASSERT_GE(last, 60000) << "the run never filled the pipe";
        run.Signal(SIGTERM);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        if (second) {
            run.Signal(SIGTERM);
            ProgramRun::Ending end = run.Wait(std::chrono::seconds(20));
            EXPECT_FALSE(end.hung) << "a second SIGTERM did not end the hung run";
            EXPECT_EQ(end.signal, SIGTERM);
        } else {
            // Reading the pipe lets the frame end; then the run stops by itself and finishes its trace.
            std::string trace;
            char buffer[65536];
            ::fcntl(reader, F_SETFL, 0);
            for (ssize_t n; (n = ::read(reader, buffer, sizeof buffer)) > 0;)
                trace.append(buffer, static_cast<size_t>(n));
            ProgramRun::Ending end = run.Wait(std::chrono::seconds(20));
            EXPECT_TRUE(end.exited && end.code == 0) << end.err;
            std::vector<std::string> lines = Lines(trace);
            ASSERT_FALSE(lines.empty());
            EXPECT_NE(lines.back().find("\"ev\":\"App.End\""), std::string::npos) << lines.back();
        }
        ::close(reader);
    }
}

// Started in the background of a script, the game inherits SIGINT ignored. That signal stays ignored
// (it is no request to stop), so the first real SIGTERM still stops the game cleanly, headless and in a
// window, with its trace whole.
TEST_F(ProgramTest, ASignalIgnoredAtTheStartIsNoRequestToStop) {
    for (bool window : {false, true}) {
        const std::string trace = Path(window ? "window.trace" : "headless.trace");
        std::vector<std::string> args{"--scene", "board", "--data-dir", Path("data"),
                                      "--trace", trace,   "--mute"};
        if (!window) args.insert(args.begin(), "--headless");
        ProgramRun::Setup setup;
        setup.ignored = {SIGINT};
        ProgramRun run(args, setup);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!fs::exists(trace) || fs::file_size(trace) < 2000) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the run never got going";
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        run.Signal(SIGINT);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_TRUE(run.running()) << "an ignored SIGINT stopped the game";
        run.Signal(SIGTERM);
        ProgramRun::Ending end = run.Wait(std::chrono::seconds(30));
        EXPECT_TRUE(end.exited && end.code == 0) << "window " << window << ", signal " << end.signal;
        std::vector<std::string> lines = Lines(TempFolder::ReadText(trace));
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines.back().find("\"ev\":\"App.End\""), std::string::npos) << lines.back();
    }
}

// A warning that comes every frame while the advertisements start up is written once, as it is, and
// then counted, not sixty times.
TEST_F(ProgramTest, AWarningOfEveryFrameIsWrittenOnceAndCounted) {
    ProgramRun run({"--headless", "--frames", "150", "--scene", "services", "--data-dir", Path("data")});
    ProgramRun::Ending end = run.Wait();
    ASSERT_TRUE(end.exited && end.code == 0) << end.err;
    int waits = 0, counts = 0;
    for (const std::string& line : Lines(end.err)) {
        waits += line == "[warning] Wait advertising initialize";
        counts += line.rfind("[warning] \u2026 repeated ", 0) == 0;
    }
    EXPECT_LE(waits, 3) << end.err;  // another line may come between the waits
    EXPECT_GE(waits, 1) << end.err;
    EXPECT_GE(counts, 1) << end.err;
}

// The rainbow coins of a round left before its end follow the player: Speed bought, then the exit button
// (headless), and Feather bought, then the game quits mid-round (in a window, whose saves go through the
// writer thread); each next start finds the balance as it was left, and a round left early counts no score.
TEST_F(ProgramTest, CoinsSpentInARoundLeftEarlyAreStillSpentAfterARestart) {
    fs::create_directories(Path("data"));
    std::ofstream(Path("data/savedata.json")) << R"({"isTutorialOn":false,"gameItemCount":50})";
    auto balance = [this] {
        std::ifstream in(Path("data/savedata.json"));
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const size_t at = text.find("\"gameItemCount\":");
        return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + 16);
    };
    struct Case {
        const char* name;
        bool window;
        const char* script;  // after the title's start button at 3.5 s
        int left;
    };
    const Case cases[] = {
        {"exit", false, "4.0 key 1\n4.5 click 491 52\n5.0 quit\n", 40},
        {"quit", true, "4.0 key 2\n4.5 quit\n", 30},
        {"nothing bought", false, "4.5 click 491 52\n5.0 quit\n", 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(Path("round.script")) << "3.5 click 270 517\n" << c.script;
        std::vector<std::string> args{"--seed",     "3",        "--data-dir",
                                      Path("data"), "--script", Path("round.script")};
        if (!c.window) args.insert(args.begin(), {"--headless", "--fixed-dt", "0.0166667"});
        ProgramRun run(args);
        ProgramRun::Ending end = run.Wait();
        ASSERT_TRUE(end.exited && end.code == 0) << end.err;
        EXPECT_EQ(Complaint(end.err), "");
        EXPECT_EQ(balance(), c.left);
        std::ifstream in(Path("data/savedata.json"));
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find("\"bestScore\":0,"), std::string::npos) << text;
    }
}

// Escape on the title, then Enter: the program ends there, through main, as when its window is closed.
TEST_F(ProgramTest, EscapeThenEnterOnTheTitleQuitsTheGame) {
    std::ofstream(Path("quit.script")) << "3.5 key escape\n4.0 key return\n";
    ProgramRun run({"--headless", "--fixed-dt", "0.0166667", "--frames", "3600", "--data-dir", Path("data"),
                    "--script", Path("quit.script"), "--trace", Path("quit.trace")});
    ProgramRun::Ending end = run.Wait();
    ASSERT_TRUE(end.exited && end.code == 0) << end.err;
    std::ifstream in(Path("quit.trace"));
    std::string last, line;
    while (std::getline(in, line)) last = line;
    EXPECT_NE(last.find("\"ev\":\"App.End\",\"frames\":24"), std::string::npos) << last;  // 4 s, not 60
}
