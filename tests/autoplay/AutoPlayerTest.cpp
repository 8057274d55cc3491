// The bot playing the real executable: what a session of it reaches, and that it got there only through
// the game's input.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/ProgramRun.h"
#include "data/TempFolder.h"

namespace fs = std::filesystem;
using testsupport::ProgramRun;

namespace {

// One trace line, as far as these tests read it.
struct Event {
    long frame = 0;
    std::string name, line;
};

std::string Field(const std::string& line, const std::string& key) {
    const std::string needle = "\"" + key + "\":";
    size_t at = line.find(needle);
    if (at == std::string::npos) return {};
    at += needle.size();
    if (line[at] == '"') return line.substr(at + 1, line.find('"', at + 1) - at - 1);
    return line.substr(at, line.find_first_of(",}", at) - at);
}

std::vector<Event> ReadTrace(const fs::path& path) {
    std::vector<Event> events;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        events.push_back({std::atol(Field(line, "f").c_str()), Field(line, "ev"), line});
    return events;
}

struct AutoPlayerTest : ::testing::Test {
    void SetUp() override { ASSERT_FALSE(folder.path().empty()) << "cannot make a temporary folder"; }
    TempFolder folder;  // removed again after the test
    const fs::path dir{folder.path()};
};

}  // namespace

// Twenty minutes of play: rounds lost and retried, the title again, the tutorial, the options, the pause,
// the advertisements, the leaderboard, skills — and the bombs mostly dodged. Every button pressed, every
// turn, skill and pause is in the frame of one of the bot's taps or keys or the one after: it played
// through the input a player uses, nothing else.
TEST_F(AutoPlayerTest, PlaysTheWholeGameThroughItsInput) {
    ProgramRun run({"--headless", "--fixed-dt", "0.0166667", "--autoplay", "9", "--lang", "en", "--frames",
                    "72000", "--data-dir", (dir / "data").string(), "--trace", (dir / "trace").string()});
    ProgramRun::Ending end = run.Wait(std::chrono::seconds(600));
    ASSERT_TRUE(end.exited && end.code == 0) << end.err.substr(0, 3000);
    EXPECT_EQ(end.err.find("[error]"), std::string::npos) << end.err.substr(0, 3000);
    EXPECT_EQ(end.err.find("[warning] [AutoPlayer]"), std::string::npos) << end.err.substr(0, 3000);

    const std::vector<Event> events = ReadTrace(dir / "trace");
    std::set<long> inputFrames;  // (the actions are traced after the frame they were played in)
    for (const Event& e : events)
        if (e.name == "Script.Action") inputFrames.insert(e.frame);
    std::map<std::string, int> count;
    int unexplained = 0, killed = 0;
    std::string firstUnexplained;
    for (const Event& e : events) {
        ++count[e.name];
        if (const std::string button = Field(e.line, "button"); !button.empty())
            ++count[e.name + ":" + button];
        if (e.name == "PopupUIManager.Show") ++count["show:" + Field(e.line, "popup")];
        if (e.name == "InGame.HitBombEvt" && Field(e.line, "damaged") == "true") ++killed;
        const bool playerMade = e.name.ends_with(".Click") || e.name == "Board.MoveTurnPenguin" ||
                                e.name == "InGame.UseSkillEvt" || e.name == "InGame.Pause" ||
                                e.name == "InGame.Resume" || e.name == "TutorialPopupUI.Toggle";
        // A key acts in its own frame; a tap's click comes with its release, one frame later.
        if (playerMade && !inputFrames.count(e.frame) && !inputFrames.count(e.frame - 1)) {
            if (!unexplained++) firstUnexplained = e.line;
        }
    }
    EXPECT_EQ(unexplained, 0) << "first: " << firstUnexplained;

    EXPECT_GE(count["InGame.GameOver"], 5);
    EXPECT_GE(count["TitleUI.Click:startButton"], 2);
    EXPECT_GE(count["TutorialPopupUI.Click:gameStartButton"], 1);
    EXPECT_GE(count["InGameScorePopupUI.Click:retryButton"], 1);
    EXPECT_GE(count["InGameScorePopupUI.Click:moveToTitleButton"], 1);
    EXPECT_GE(count["show:OptionPopupUI"], 1);
    EXPECT_GE(count["InGame.Pause"], 1);
    EXPECT_GE(count["AdManager.CompleteRewardedEvt"], 1);
    EXPECT_GE(count["AdManager.CompleteInterstitalEvt"], 1);
    EXPECT_GE(count["GameServiceManager.ShowLeaderboard"], 1);
    EXPECT_GE(count["InGame.UseSkillEvt"], 1);
    // It tries to survive: of the bombs that reached the penguin's row, it got away from nine in ten.
    const int dodged = count["Board.DodgeBombEvt"];
    EXPECT_GE(dodged, 9 * killed) << dodged << " dodged, " << killed << " hit";
    // Its own count of the rounds it lost is the game's.
    EXPECT_NE(end.err.find("[AutoPlayer]Played " + std::to_string(count["InGame.GameOver"]) + " rounds"),
              std::string::npos)
        << end.err.substr(end.err.size() > 2000 ? end.err.size() - 2000 : 0);
}

// In a window (here SDL's dummy video driver) the bot is a demo: it waits out the maker's splash, then
// starts a round, in real time.
TEST_F(AutoPlayerTest, PlaysInAWindowAfterTheSplash) {
    ProgramRun run({"--autoplay", "3", "--lang", "en", "--frames", "420", "--data-dir",
                    (dir / "data").string(), "--trace", (dir / "trace").string()});
    ProgramRun::Ending end = run.Wait(std::chrono::seconds(120));
    ASSERT_TRUE(end.exited && end.code == 0) << end.err.substr(0, 3000);
    bool started = false;
    for (const Event& e : ReadTrace(dir / "trace")) started |= e.name == "TitleUI.Click";
    EXPECT_TRUE(started);
}

// The recording goes where --record says; a file that cannot be made is refused before the run.
TEST_F(AutoPlayerTest, ARecordingThatCannotBeWrittenIsRefused) {
    ProgramRun refused({"--headless", "--autoplay", "--frames", "10", "--data-dir", (dir / "data").string(),
                        "--record", (dir / "no" / "such" / "folder.script").string()});
    ProgramRun::Ending end = refused.Wait();
    EXPECT_TRUE(end.exited);
    EXPECT_EQ(end.code, 2);
    EXPECT_NE(end.err.find("--record: cannot write"), std::string::npos) << end.err;
    ProgramRun full({"--headless", "--fixed-dt", "0.0166667", "--autoplay", "--frames", "600", "--data-dir",
                     (dir / "data").string(), "--record", "/dev/full"});
    end = full.Wait();
    EXPECT_TRUE(end.exited);
    EXPECT_EQ(end.code, 1);
    EXPECT_NE(end.err.find("Cannot write the recording /dev/full"), std::string::npos) << end.err;
}
