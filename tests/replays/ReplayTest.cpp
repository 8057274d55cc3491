// The recorded sessions in this folder: each NAME.script is the taps and keys of a session the bot
// played (--autoplay --record; its seed and frame step stand in its third line), and NAME.trace is what
// the game wrote playing it. Played again, the game must write the same trace line for line, so any
// change in the game's behaviour shows up here as a difference. A change meant to alter the behaviour
// brings its new traces in the same commit: scripts/update-replays.sh writes them (README.md).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameProgram.h"
#include "app/ProgramRun.h"
#include "data/SaveDatas.h"
#include "data/TempFolder.h"
#include "engine/app/AppFacts.h"
#include "engine/app/AppOptions.h"
#include "engine/app/CommandLine.h"
#include "engine/app/SceneManager.h"
#include "scenes/GameScenes.h"
#include "services/AdManager.h"
#include "services/GameServiceManager.h"

namespace fs = std::filesystem;
using testsupport::ProgramRun;

namespace {

struct Session {
    std::string name;
    fs::path script, trace;
    std::string seed, step, lang = "en";
};

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The sessions of the folder, with the seed, step and language from each script's
// "# seed N step S lang L" line (English when it names none).
std::vector<Session> Sessions() {
    std::vector<Session> found;
    for (const auto& entry : fs::directory_iterator(ICEBERRY_REPLAY_DIR)) {
        if (entry.path().extension() != ".script") continue;
        Session s;
        s.name = entry.path().stem().string();
        s.script = entry.path();
        s.trace = fs::path(entry.path()).replace_extension(".trace");
        for (const std::string& line : Lines(ReadText(s.script))) {
            std::istringstream words(line);
            std::string hash, seedWord, stepWord, langWord;
            if (words >> hash >> seedWord >> s.seed >> stepWord >> s.step && hash == "#" &&
                seedWord == "seed" && stepWord == "step") {
                if (words >> langWord >> s.lang && langWord != "lang") s.lang = "en";
                break;
            }
            s.seed.clear();
        }
        found.push_back(s);
    }
    std::sort(found.begin(), found.end(), [](const Session& a, const Session& b) { return a.name < b.name; });
    return found;
}

// Where two traces part: the first line that differs, a few lines before it, and what each has from there.
std::string Difference(const std::vector<std::string>& want, const std::vector<std::string>& got) {
    size_t at = 0;
    while (at < want.size() && at < got.size() && want[at] == got[at]) ++at;
    if (at == want.size() && at == got.size()) return {};
    std::string text = "first difference at line " + std::to_string(at + 1) + " (" +
                       std::to_string(want.size()) + " lines recorded, " + std::to_string(got.size()) +
                       " written now):\n";
    for (size_t i = at >= 3 ? at - 3 : 0; i < at; ++i) text += "  " + want[i] + "\n";
    for (size_t i = at; i < std::min(want.size(), at + 8); ++i) text += "- " + want[i] + "\n";
    for (size_t i = at; i < std::min(got.size(), at + 8); ++i) text += "+ " + got[i] + "\n";
    return text;
}

// A failure shows where the traces part, as plain lines.
void ExpectSameTrace(const std::string& want, const std::string& got, const std::string& what) {
    const std::string difference = Difference(Lines(want), Lines(got));
    if (!difference.empty()) ADD_FAILURE() << what << "\n" << difference;
}

struct ReplayTest : ::testing::Test {
    void SetUp() override {
        ASSERT_FALSE(folder.path().empty()) << "cannot make a temporary folder";
        sessions = Sessions();
        ASSERT_FALSE(sessions.empty()) << "no *.script in " << ICEBERRY_REPLAY_DIR;
    }

    // The options of a replay: headless, the recorded seed, step and language, a fresh data folder.
    std::vector<std::string> Arguments(const Session& s, const std::string& run) const {
        return {"--headless",
                "--fixed-dt",
                s.step,
                "--seed",
                s.seed,
                "--lang",
                s.lang,
                "--script",
                s.script.string(),
                "--data-dir",
                (dir / (run + "-data")).string(),
                "--trace",
                (dir / (run + ".trace")).string()};
    }
    // Plays the session in a process of its own; the trace it wrote.
    std::string PlayInAProcess(const Session& s, const std::string& run) {
        ProgramRun program(Arguments(s, run));
        ProgramRun::Ending end = program.Wait(std::chrono::seconds(300));
        EXPECT_TRUE(end.exited && end.code == 0) << s.name << ": " << end.err.substr(0, 3000);
        return ReadText(dir / (run + ".trace"));
    }
    // Plays it here, in the test's own process, as main would. The game's single instances (save data,
    // advertising, game services, the application's facts) live as long as a process by design: they go
    // after the run as they would with the process, and nothing else may carry over.
    std::string PlayHere(const Session& s, const std::string& run) {
        std::vector<std::string> args = Arguments(s, run);
        engine::AppOptions options;
        std::string error;
        EXPECT_TRUE(engine::CommandLine::Parse(args, options, error)) << error;
        BeginAnotherGameProgramRun();
        EXPECT_EQ(RunGameProgram(options), 0) << s.name;
        EndAnotherGameProgramRun();
        return ReadText(dir / (run + ".trace"));
    }

    TempFolder folder;  // removed again after the test
    const fs::path dir{folder.path()};
    std::vector<Session> sessions;
};

}  // namespace

// Each session plays the trace recorded with it. With ICEBERRY_UPDATE_REPLAYS=1 the traces written now
// become the recorded ones instead (a change meant to alter the game's behaviour).
TEST_F(ReplayTest, EachRecordedSessionWritesItsTrace) {
    const char* update = std::getenv("ICEBERRY_UPDATE_REPLAYS");
    for (const Session& s : sessions) {
        ASSERT_FALSE(s.seed.empty()) << s.script << " has no '# seed N step S' line";
        const std::string written = PlayInAProcess(s, s.name);
        ASSERT_FALSE(written.empty()) << s.name;
        if (update && std::string(update) == "1") {
            std::ofstream(s.trace, std::ios::binary) << written;
            std::printf("updated %s\n", s.trace.string().c_str());
            continue;
        }
        ASSERT_TRUE(fs::exists(s.trace)) << s.trace << " is missing (scripts/update-replays.sh writes it)";
        ExpectSameTrace(ReadText(s.trace), written,
                        s.name +
                            ": the game plays this session differently now (when that is meant, "
                            "scripts/update-replays.sh takes the new trace)");
    }
}

// The same session gives the same trace in two processes, and twice in one process: nothing of a run
// (a clock, a thread's timing, a cache, a single instance) leaks into the next or into the trace.
TEST_F(ReplayTest, TheSameSessionGivesTheSameTraceInTwoProcessesAndTwiceInOne) {
    const Session& s = sessions.front();
    const std::string first = PlayInAProcess(s, "process-1");
    const std::string second = PlayInAProcess(s, "process-2");
    ASSERT_FALSE(first.empty());
    ExpectSameTrace(first, second, "two processes");
    const std::string here1 = PlayHere(s, "here-1");
    const std::string here2 = PlayHere(s, "here-2");
    ExpectSameTrace(first, here1, "a process of its own and the first run in this one");
    ExpectSameTrace(here1, here2, "twice in one process");
}

// A session the bot plays and its recording played back write the same trace: the recording holds every
// tap and key, in the frame the bot made it.
TEST_F(ReplayTest, TheBotsSessionAndItsRecordingWriteTheSameTrace) {
    const std::string data = (dir / "bot-data").string(), script = (dir / "bot.script").string();
    ProgramRun bot({"--headless", "--fixed-dt", "0.0166667", "--autoplay", "35", "--lang", "en", "--frames",
                    "2400", "--data-dir", data, "--record", script, "--trace", (dir / "bot.trace").string()});
    ProgramRun::Ending end = bot.Wait(std::chrono::seconds(300));
    ASSERT_TRUE(end.exited && end.code == 0) << end.err.substr(0, 3000);
    Session recorded{"bot", script, {}, "35", "0.0166667", "en"};
    const std::string replayed = PlayInAProcess(recorded, "bot-replay");
    ExpectSameTrace(ReadText(dir / "bot.trace"), replayed, "the bot's session and its recording");
    EXPECT_GT(Lines(replayed).size(), 100u);
}
