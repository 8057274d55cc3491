// The player's data folder seen from outside, through the real executable: who owns it, where it is,
// what a save reports, what nothing planted in it can do.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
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

struct DataFolderTest : ::testing::Test {
    void SetUp() override { ASSERT_FALSE(folder.path().empty()) << "cannot make a temporary folder"; }
    std::string Path(const std::string& name) const { return folder.File(name); }

    // Waits until `done` holds (a file appears); false when it never does.
    template <class Condition>
    static bool WaitFor(Condition done, std::chrono::seconds limit = std::chrono::seconds(60)) {
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }
    static std::vector<std::string> LinesWith(const std::string& text, const std::string& part) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            if (line.find(part) != std::string::npos) lines.push_back(line);
        return lines;
    }

    TempFolder folder;
};

}  // namespace

// A data folder has one owner: a second game started on it, headless or in a window, is refused at once
// and says why and what to do; once the first has gone, the folder can be taken again.
TEST_F(DataFolderTest, ASecondGameOnTheSameDataFolderIsRefused) {
    const std::string data = Path("data");
    ProgramRun first({"--headless", "--scene", "board", "--data-dir", data});
    ASSERT_TRUE(WaitFor([&] { return fs::exists(data + "/iceberry.lock"); }));
    for (bool window : {false, true}) {
        std::vector<std::string> args{"--frames", "5", "--data-dir", data};
        if (!window) args.insert(args.begin(), "--headless");
        ProgramRun second(args);
        ProgramRun::Ending refused = second.Wait(std::chrono::seconds(30));
        EXPECT_TRUE(refused.exited && refused.code == 3) << refused.err;
        EXPECT_NE(refused.err.find("is in use: another game (process " + std::to_string(first.id()) + ")"),
                  std::string::npos)
            << refused.err;
        EXPECT_NE(refused.err.find("--data-dir DIR"), std::string::npos) << refused.err;
    }
    first.Signal(SIGTERM);
    ProgramRun::Ending ended = first.Wait();
    EXPECT_TRUE(ended.exited && ended.code == 0) << ended.err;

    ProgramRun later({"--headless", "--frames", "5", "--data-dir", data});
    ProgramRun::Ending fine = later.Wait();
    EXPECT_TRUE(fine.exited && fine.code == 0) << fine.err;
}

// What sits at the name an older game wrote its save through — a FIFO, which would block the open for
// ever, or a link, which would send the save into another file — is never opened: the save is written,
// and the file behind the link is untouched.
TEST_F(DataFolderTest, NothingPlantedAtATemporaryNameIsWrittenThrough) {
    const std::string victim = Path("victim.txt");
    TempFolder::WriteText(victim, "precious");
    for (bool fifo : {true, false}) {
        const std::string data = Path(fifo ? "with-fifo" : "with-link");
        fs::create_directories(data);
        const std::string planted = data + "/savedata.json.tmp";
        if (fifo)
            ASSERT_EQ(::mkfifo(planted.c_str(), 0600), 0);
        else
            fs::create_symlink(victim, planted);
        ProgramRun run({"--headless", "--frames", "30", "--data-dir", data});  // the first start saves
        ProgramRun::Ending end = run.Wait(std::chrono::seconds(30));
        EXPECT_TRUE(end.exited && end.code == 0) << (end.hung ? "blocked on " + planted : end.err);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(data + "/savedata.json")));
        EXPECT_NE(TempFolder::ReadText(data + "/savedata.json").find("\"gameItemCount\":50"),
                  std::string::npos);
        EXPECT_EQ(TempFolder::ReadText(victim), "precious");
    }
}

// The data folder follows the base-directory rules: a relative XDG_DATA_HOME is ignored, and an empty or
// relative HOME counts as none. Nothing ever lands under the folder the game was started in.
TEST_F(DataFolderTest, TheDataFolderFollowsTheBaseDirectoryRules) {
    const std::string home = Path("home");
    const std::string xdg = Path("xdg");
    struct Case {
        const char* what;
        std::string xdg;  // ProgramRun::Unset for none
        std::string homeValue;
        std::string expected;  // where the save lands; empty: nowhere
    };
    const Case cases[] = {
        {"a relative XDG_DATA_HOME", "relative/data", home, home + "/.local/share/ferrow/iceberry"},
        {"an empty XDG_DATA_HOME", "", home, home + "/.local/share/ferrow/iceberry"},
        {"an absolute XDG_DATA_HOME", xdg, home, xdg + "/ferrow/iceberry"},
        {"an empty HOME", ProgramRun::Unset, "", ""},
        {"a relative HOME", ProgramRun::Unset, "relative-home", ""},
    };
    for (const Case& c : cases) {
        fs::remove_all(home);
        fs::create_directories(home);
        const std::string started = Path("started-here");
        fs::remove_all(started);
        fs::create_directories(started);
        ProgramRun::Setup setup;
        setup.cwd = started;
        setup.env["XDG_DATA_HOME"] = c.xdg;
        setup.env["HOME"] = c.homeValue;
        ProgramRun run({"--headless", "--frames", "30"}, setup);
        ProgramRun::Ending end = run.Wait();
        EXPECT_TRUE(end.exited && end.code == 0) << c.what << ": " << end.err;
        if (c.expected.empty())
            EXPECT_NE(end.err.find("[Application]No data folder"), std::string::npos)
                << c.what << ": " << end.err;
        else
            EXPECT_TRUE(fs::exists(c.expected + "/savedata.json")) << c.what << ": " << end.err;
        EXPECT_TRUE(fs::is_empty(started)) << c.what << ": " << fs::directory_iterator(started)->path();
    }
}

// In a window the save file is written on a thread of its own; what the game reports of a save (its trace
// line, the notice it shows) is the write's own outcome, not the hand-over. Here the data folder turns into
// a plain file behind the game's back before the options popup closes.
TEST_F(DataFolderTest, AWindowsSaveThatFailsIsReportedAsFailed) {
    const std::string data = Path("data"), trace = Path("trace.jsonl"), script = Path("options.script");
    // The options button on the title screen, then the popup's close button (a save point), then quit.
    TempFolder::WriteText(script, "4.0 click 86 803\n5.0 click 255 622\n6.0 quit\n");
    ProgramRun run({"--data-dir", data, "--trace", trace, "--script", script, "--mute"});
    ASSERT_TRUE(WaitFor([&] { return fs::exists(data + "/savedata.json"); }));  // the first start's save
    fs::remove_all(data);
    TempFolder::WriteText(data, "no folder any more");
    ProgramRun::Ending end = run.Wait();
    ASSERT_TRUE(end.exited && end.code == 0) << end.err;
    const std::vector<std::string> saves = LinesWith(TempFolder::ReadText(trace), "\"SaveDatas.SaveData\"");
    ASSERT_EQ(saves.size(), 2u) << TempFolder::ReadText(trace);
    EXPECT_NE(saves[0].find("\"ok\":true"), std::string::npos) << saves[0];
    EXPECT_NE(saves[1].find("\"ok\":false"), std::string::npos) << saves[1];
    EXPECT_NE(saves[1].find("\"tutorial\":true"), std::string::npos) << saves[1];
    EXPECT_NE(end.err.find("[SaveLoadJson]CreateJsonFile failed : " + data + "/savedata.json"),
              std::string::npos)
        << end.err;
}
