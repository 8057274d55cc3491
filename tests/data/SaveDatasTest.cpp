/*
 * Pins down the save document's exact text, what the reader accepts, refuses or keeps aside, how
 * saves travel through a background writer, and the arithmetic of coins, records and advertisement
 * waits. The file tests go through the one SaveDatas instance and a temporary data folder;
 * dropping the instance and loading again stands for a restart, so values seen afterwards must
 * have come from the disk. Folder, clock source and instance are shared by the whole process, so
 * the fixture puts them back after its tests. The document and rule tests need no file: they parse
 * text directly or set fields on a local object.
 */
#include "data/SaveDatas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <string_view>
#include <vector>

#include "data/SaveFileWriter.h"
#include "data/TempFolder.h"
#include "data/UtcClock.h"
#include "engine/app/AppPaths.h"
#include "engine/core/LogCapture.h"
#include "engine/core/MainThreadQueue.h"

namespace {

// Compact text in the writer's member order, compared byte for byte. It serves both as the
// expected first save and as a file to load, so a changed default, a new member or another order
// has to be made here too.
constexpr const char* DefaultDocument =
    "{\"isSoundOn\":true,\"isTutorialOn\":true,\"bestScore\":0,\"gameItemCount\":50,\"lastWatchADTime\":0,"
    "\"gameClearCountForAD\":0,\"isAbsoluteReportScoreToLeaderboard\":true}";

// 2026-12-23 12:00:00 UTC in ticks.
constexpr std::int64_t Noon = 639336240000000000LL;

class SaveDatasTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The data folder is global, so the old one is remembered before it is replaced and
        // TearDown can put it back for whatever test runs next.
        previousDataDir = engine::AppPaths::dataDir();
        engine::AppPaths::SetDataDir(dir.path());
        // An instance left by an earlier test would bring its values along and hide what a first
        // launch looks like.
        SaveDatas::ResetInstanceForTests();
    }
    void TearDown() override {
        SaveDatas::ResetInstanceForTests();
        // The source set by SetNow captures this fixture, which is destroyed after TearDown. Left
        // in place, the next clock reading would go through a dangling pointer.
        UtcClock::SetSource({});
        engine::AppPaths::SetDataDir(previousDataDir);
    }
    std::string SaveFile() const { return dir.File("savedata.json"); }
    // The contents of the copies kept beside the save whose names begin with `prefix`, oldest first.
    std::vector<std::string> KeptCopies(const std::string& prefix) const {
        std::vector<std::string> names, texts;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            if (entry.path().filename().string().rfind(prefix, 0) == 0)
                names.push_back(entry.path().string());
        // "-<seconds>" then "-<seconds>-2", ...: a shorter name of the same second came first.
        std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
            // Length is compared first because plain text order would put a "-10" ending before
            // "-2" within the same second.
            return a.size() != b.size() ? a.size() < b.size() : a < b;
        });
        for (const auto& name : names) texts.push_back(TempFolder::ReadText(name));
        return texts;
    }
    // The source reads `now` at the time of the call rather than holding a copy, so the clock
    // stands still until the member changes.
    void SetNow(std::int64_t ticks) {
        now = ticks;
        UtcClock::SetSource([this] { return now; });
    }

    TempFolder dir;
    std::string previousDataDir;
    std::int64_t now = 0;
};

}  // namespace

TEST_F(SaveDatasTest, FirstLaunchWritesTheDefaultsByteForByte) {
    SaveDatas& data = SaveDatas::Instance();
    EXPECT_FALSE(data.IsLoaded());
    engine::LogCapture log;
    // False means that nothing was read, while IsLoaded turns true all the same: it tells that
    // loading was tried, not that a file was found.
    EXPECT_FALSE(data.LoadData());
    EXPECT_TRUE(data.IsLoaded());
    // A missing file is the normal first launch and stays silent, unlike a damaged one, which is
    // logged.
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(data.SaveData());
    EXPECT_EQ(TempFolder::ReadText(SaveFile()), DefaultDocument);
    EXPECT_EQ(log.Count("[SaveLoadJson]CreateJsonFile success : " + SaveFile()), 1);
}

TEST_F(SaveDatasTest, DocumentKeepsDeclarationOrderAndFullTickCounts) {
    SaveDatas& data = SaveDatas::Instance();
    // The values below all differ from the defaults, so a member the writer skipped or swapped
    // could not pass unnoticed.
    data.isSoundOn = false;
    data.isTutorialOn = false;
    data.bestScore = 2147483647;
    data.gameItemCount = -3;
    // Doubles of this size lie 128 apart and cannot hold this odd number, so a trip through
    // floating point would change the last digits.
    data.lastWatchADTime = 639336240001234567LL;  // an 18-digit tick count, exact to the last digit
    data.gameClearCountForAD = 7;
    data.isAbsoluteReportScoreToLeaderboard = false;
    ASSERT_TRUE(data.SaveData());
    EXPECT_EQ(TempFolder::ReadText(SaveFile()),
              "{\"isSoundOn\":false,\"isTutorialOn\":false,\"bestScore\":2147483647,\"gameItemCount\":-3,"
              "\"lastWatchADTime\":639336240001234567,\"gameClearCountForAD\":7,"
              "\"isAbsoluteReportScoreToLeaderboard\":false}");

    // Drops the values held in memory, so that what `again` shows can only come from the file.
    SaveDatas::ResetInstanceForTests();
    SaveDatas& again = SaveDatas::Instance();
    ASSERT_TRUE(again.LoadData());
    EXPECT_FALSE(again.isSoundOn);
    EXPECT_FALSE(again.isTutorialOn);
    EXPECT_EQ(again.bestScore, 2147483647);
    EXPECT_EQ(again.gameItemCount, -3);
    EXPECT_EQ(again.lastWatchADTime, 639336240001234567LL);
    // gameClearCountForAD is left out of these checks: its 7 is written but not read back, as the
    // next test shows.
    EXPECT_FALSE(again.isAbsoluteReportScoreToLeaderboard);
}

TEST_F(SaveDatasTest, InterstitialCounterOfTheFileIsNotReadBack) {
    TempFolder::WriteText(SaveFile(), "{\"bestScore\":900,\"gameClearCountForAD\":5}");
    SaveDatas& data = SaveDatas::Instance();
    ASSERT_TRUE(data.LoadData());
    EXPECT_EQ(data.bestScore, 900);
    EXPECT_EQ(data.gameClearCountForAD, 0);
    // Counting starts from the 0 after loading, not from the 5 in the file, so one clear saves 1
    // and not 6.
    data.AddClearGameCountForAD();
    ASSERT_TRUE(data.SaveData());
    // The comma belongs to the search text: without it a count of 10 or 15 would match as well.
    EXPECT_NE(TempFolder::ReadText(SaveFile()).find("\"gameClearCountForAD\":1,"), std::string::npos);
}

TEST_F(SaveDatasTest, LoadingRaisesTheSoundEventEvenWithoutChange) {
    // The file holds the defaults, so the sound option is true before and after loading and the
    // event cannot come from a change of value.
    TempFolder::WriteText(SaveFile(), DefaultDocument);
    SaveDatas& data = SaveDatas::Instance();
    int raised = 0;
    data.ChangeSoundOptionEvt.Add(&raised, [&] { ++raised; });
    ASSERT_TRUE(data.LoadData());
    EXPECT_EQ(raised, 1);
    data.ChangeSoundOption();
    EXPECT_EQ(raised, 2);
}

TEST_F(SaveDatasTest, DamagedFileKeepsDefaultsAndIsSetAsideBeforeTheFreshSave) {
    // Cut off before the closing brace, as by an interrupted write. Both members are complete and
    // still must not be taken over.
    const std::string damaged = "{\"bestScore\":98765,\"gameItemCount\":4";
    TempFolder::WriteText(SaveFile(), damaged);
    SaveDatas& data = SaveDatas::Instance();
    int raised = 0;
    data.ChangeSoundOptionEvt.Add(&raised, [&] { ++raised; });
    engine::LogCapture log;
    EXPECT_FALSE(data.LoadData());
    // The copy's name ends in the time it was made, so the expected text stops just before that
    // part.
    EXPECT_EQ(
        log.Count("[SaveLoadJson]SetAside : " + SaveFile() + " kept as " + SaveFile() + ".damaged-", true),
        1);
    EXPECT_TRUE(data.IsLoaded());
    // Only a load that succeeds raises the sound event; here the options never left their
    // defaults.
    EXPECT_EQ(raised, 0);
    // The broken text says 4. The default of 50 shows that a damaged document is dropped whole
    // instead of being read up to the break.
    EXPECT_EQ(data.gameItemCount, 50);
    ASSERT_TRUE(data.SaveData());
    EXPECT_EQ(TempFolder::ReadText(SaveFile()), DefaultDocument);
    // Exactly one copy, with the damaged text unchanged, although the save itself has been
    // replaced by now.
    EXPECT_EQ(KeptCopies("savedata.json.damaged-"), std::vector<std::string>{damaged});
}

// A second damaged save in the same second must not replace the copy of the first.
TEST_F(SaveDatasTest, EveryDamagedSaveKeepsItsOwnCopy) {
    // Both rounds normally fall within one second, so the second copy finds the plain name taken
    // and needs another.
    for (const char* damaged : {"{\"bestScore\":1", "{\"bestScore\":2"}) {
        TempFolder::WriteText(SaveFile(), damaged);
        // Stands for a new start of the game, which meets the damaged file with a fresh instance.
        SaveDatas::ResetInstanceForTests();
        EXPECT_FALSE(SaveDatas::Instance().LoadData());
        ASSERT_TRUE(SaveDatas::Instance().SaveData());
    }
    // Comparing whole vectors checks number, texts and order at once.
    EXPECT_EQ(KeptCopies("savedata.json.damaged-"),
              (std::vector<std::string>{"{\"bestScore\":1", "{\"bestScore\":2"}));
}

// Members that were there but could not be taken come back as defaults, and the next save would
// overwrite what the player may still want back: the file is copied aside first.
TEST_F(SaveDatasTest, RefusedMembersKeepACopyOfTheFileBeforeTheNextSave) {
    // A well-formed document with two members to refuse, a score written as a string and a
    // negative tick count, between two good ones.
    const std::string partly =
        "{\"bestScore\":\"98765\",\"gameItemCount\":4,\"isSoundOn\":false,"
        "\"lastWatchADTime\":-5}";
    TempFolder::WriteText(SaveFile(), partly);
    SaveDatas& data = SaveDatas::Instance();
    engine::LogCapture log;
    // Loading succeeds because the document itself can be read; refused members do not turn it
    // into a damaged file.
    ASSERT_TRUE(data.LoadData());
    // The string "98765" is not converted to a number.
    EXPECT_EQ(data.bestScore, 0);
    EXPECT_EQ(data.gameItemCount, 4);
    EXPECT_FALSE(data.isSoundOn);
    ASSERT_TRUE(data.SaveData());
    const std::vector<std::string> kept = KeptCopies("savedata.json.refused-");
    EXPECT_EQ(kept, std::vector<std::string>{partly});
    EXPECT_TRUE(
        log.Contains("[SaveDatas]LoadData(). bestScore, lastWatchADTime of the save file could not be "
                     "read (wrong type or out of range) and start from the defaults; the file is kept as " +
                     SaveFile() + ".refused-"))
        << (log.lines().empty() ? "" : log.lines().back().text);

    // A file read whole keeps no copy.
    SaveDatas::ResetInstanceForTests();
    // The save above replaced the file with a complete document, so this load has nothing to
    // refuse and the one copy counted below is still the first.
    ASSERT_TRUE(SaveDatas::Instance().LoadData());
    EXPECT_EQ(KeptCopies("savedata.json.refused-").size(), 1u);
}

TEST_F(SaveDatasTest, FailedWriteMakesSaveDataFalse) {
    // A plain file in the folder's place makes the write fail for any user, while removed write
    // permission would not stop root.
    TempFolder::WriteText(dir.File("file"), "");
    engine::AppPaths::SetDataDir(dir.File("file"));  // a data folder that is a plain file
    engine::LogCapture log;
    EXPECT_FALSE(SaveDatas::Instance().SaveData());
    EXPECT_TRUE(
        log.Contains("[SaveLoadJson]CreateJsonFile failed : " + dir.File("file") + "/savedata.json : "));
}

// A window's game hands its saves to a writer of their own: the coins saved are on the disk once the
// writer has caught up, loading reads what was last saved, and once the writer is no longer in use the
// game writes its saves itself again.
TEST_F(SaveDatasTest, SavesHandedToAWriterReachTheFileAndLoadingWaitsForThem) {
    SaveDatas& data = SaveDatas::Instance();
    {
        // Order of destruction matters in this block: `inUse` goes first and detaches SaveDatas
        // while the writer still exists, then the writer goes and writes out what is waiting.
        ferrow::SaveFileWriter writer;
        SaveDatas::WriterInUse inUse(writer);
        for (int coins = 51; coins <= 60; ++coins) {
            data.gameItemCount = coins;
            EXPECT_TRUE(data.SaveData());
        }
        // A fresh instance starts at 50 coins, so the 60 below must come from the file. No Flush
        // is called: LoadData itself has to wait for the writes handed over.
        SaveDatas::ResetInstanceForTests();
        ASSERT_TRUE(SaveDatas::Instance().LoadData());
        EXPECT_EQ(SaveDatas::Instance().gameItemCount, 60);
        SaveDatas::Instance().gameItemCount = 61;
        EXPECT_TRUE(SaveDatas::Instance().SaveData());
    }
    // The block has ended and the writer with it, so the last text handed over must be on the disk
    // without any further call.
    EXPECT_NE(TempFolder::ReadText(SaveFile()).find("\"gameItemCount\":61,"), std::string::npos);
    // With no writer in use the file must hold the 62 as soon as SaveData returns.
    SaveDatas::Instance().gameItemCount = 62;
    ASSERT_TRUE(SaveDatas::Instance().SaveData());
    EXPECT_NE(TempFolder::ReadText(SaveFile()).find("\"gameItemCount\":62,"), std::string::npos);
}

// With a writer in use, what a save reports is its write: nothing while the text waits for the writer's
// thread, then, on the main thread, one outcome per save handed over (a newer text that took a waiting
// one's place carries both), false for a write that failed.
TEST_F(SaveDatasTest, AWritersSavesReportTheirWritesOnTheMainThread) {
    std::vector<bool> outcomes;
    SaveDatas& data = SaveDatas::Instance();
    data.SaveResultEvt.Add(this, [&outcomes](bool written) { outcomes.push_back(written); });
    ferrow::SaveFileWriter writer;
    SaveDatas::WriterInUse inUse(writer);
    for (int coins = 51; coins <= 53; ++coins) {
        data.gameItemCount = coins;
        data.SaveData();
    }
    // Holds even if the thread has already finished writing, because outcomes are delivered by the
    // Drain further down.
    EXPECT_TRUE(outcomes.empty());
    // Flush waits for the writes but does not deliver their outcomes; Flush and then Drain is the
    // order needed to hear them.
    writer.Flush();
    EXPECT_TRUE(outcomes.empty()) << "heard on the writer's thread";
    engine::MainThreadQueue::Drain();
    EXPECT_EQ(outcomes, (std::vector<bool>{true, true, true}));

    TempFolder::WriteText(dir.File("file"), "");
    // Switched only after the first three saves are flushed, so that just the next one meets the
    // unusable folder.
    engine::AppPaths::SetDataDir(dir.File("file"));  // a data folder that is a plain file
    engine::LogCapture log;
    data.SaveData();
    writer.Flush();
    engine::MainThreadQueue::Drain();
    EXPECT_EQ(outcomes.back(), false);
    // Three good saves and one failed one: a failure adds a single outcome and leaves the earlier
    // ones alone.
    EXPECT_EQ(outcomes.size(), 4u);
    EXPECT_TRUE(log.Contains("[SaveLoadJson]CreateJsonFile failed : " + dir.File("file") + "/savedata.json"));
}

TEST(SaveDatasDocument, ReaderKeepsDefaultsForWhatIsMissingOrWrong) {
    struct Case {
        const char* text;
        bool sound;
        int best;
        int coins;
        std::int64_t lastWatch;
    };
    // Defaults are true, 0, 50 and 0, and a refused member falls back alone. Integers are taken up
    // to both ends of int, while 2147483648, one above, is refused rather than wrapped to a
    // negative score. A repeated name takes its last value, unknown members are skipped, and a
    // leading UTF-8 byte order mark is allowed.
    const Case cases[] = {
        {"{}", true, 0, 50, 0},
        {"{\"isSoundOn\":false,\"extra\":[1,{\"a\":null}],\"bestScore\":12}", false, 12, 50, 0},
        {"{\"isSoundOn\":1,\"bestScore\":\"12\",\"gameItemCount\":2.5}", true, 0, 50, 0},
        {"{\"bestScore\":2147483648,\"gameItemCount\":-2147483649}", true, 0, 50, 0},
        {"{\"bestScore\":-2147483648,\"gameItemCount\":2147483647}", true, INT_MIN, INT_MAX, 0},
        {"{\"lastWatchADTime\":-1}", true, 0, 50, 0},
        {"{\"lastWatchADTime\":3155378976000000000}", true, 0, 50, 0},  // past the year 9999
        {"{\"lastWatchADTime\":3155378975999999999}", true, 0, 50, 3155378975999999999LL},
        {"{\"lastWatchADTime\":18446744073709551615}", true, 0, 50, 0},
        {"{\"bestScore\":1,\"bestScore\":2}", true, 2, 50, 0},
        {"\xEF\xBB\xBF{\"bestScore\":3}", true, 3, 50, 0},
    };
    for (const Case& c : cases) {
        auto data = SaveDatas::FromJson(c.text);
        // A value comes back even where all members were refused; only text that is no document
        // gives none.
        ASSERT_TRUE(data.has_value()) << c.text;
        EXPECT_EQ(data->isSoundOn, c.sound) << c.text;
        EXPECT_EQ(data->bestScore, c.best) << c.text;
        EXPECT_EQ(data->gameItemCount, c.coins) << c.text;
        EXPECT_EQ(data->lastWatchADTime, c.lastWatch) << c.text;
    }
    // No value at all for empty text, anything but an object, a cut-off object, two documents in a
    // row, or a byte that is not valid UTF-8.
    for (const char* notADocument : {"", "[]", "null", "17", "{\"bestScore\":1", "{} {}", "{\"a\":\"\xFF\"}"})
        EXPECT_FALSE(SaveDatas::FromJson(notADocument).has_value()) << notADocument;
    // Only white space may follow the document; the reader would stop at a NUL as at the end.
    for (std::string_view tail :
         {std::string_view("\0garbage", 8), std::string_view("\0", 1), std::string_view(" x")})
        EXPECT_FALSE(SaveDatas::FromJson("{\"bestScore\":4321}" + std::string(tail)).has_value());
    EXPECT_TRUE(SaveDatas::FromJson("{\"bestScore\":4321} \r\n\t").has_value());
}

TEST(SaveDatasRules, NewRecordOnlyAboveTheBest) {
    SaveDatas data;
    data.bestScore = 500;
    // Equalling the best is no record: 500 against 500 returns false.
    EXPECT_FALSE(data.AddNewRecord(500));
    EXPECT_FALSE(data.AddNewRecord(499));
    EXPECT_EQ(data.bestScore, 500);
    EXPECT_TRUE(data.AddNewRecord(501));
    EXPECT_EQ(data.bestScore, 501);
}

TEST(SaveDatasRules, RewardSaturatesAtTheLargestBalance) {
    // The reward is 50 coins. 2147483597 + 50 just reaches the largest int; from there on the
    // balance stays put instead of overflowing. A negative balance is raised like any other, -100
    // to -50.
    const std::pair<int, int> cases[] = {
        {50, 100}, {2147483596, 2147483646}, {2147483597, 2147483647}, {2147483647, 2147483647}, {-100, -50}};
    for (auto [before, after] : cases) {
        SaveDatas data;
        data.gameItemCount = before;
        data.AddItemCount();
        EXPECT_EQ(data.GetItemCount(), after) << before;
    }
}

TEST(SaveDatasRules, UseItemNeverGoesBelowZeroAndLeavesEmptyBalances) {
    struct Case {
        int balance, count, left;
    };
    // Using 10 of 5 stops at 0, and a balance of 0 or below stays as it is. The count of -5 must
    // not add coins: 2147483647 + 5 would overflow.
    const Case cases[] = {{5, 10, 0},   {5, 3, 2}, {0, 10, 0},
                          {-7, 10, -7}, {1, 1, 0}, {2147483647, -5, 2147483647}};
    for (const Case& c : cases) {
        SaveDatas data;
        data.gameItemCount = c.balance;
        data.UseItem(c.count);
        EXPECT_EQ(data.gameItemCount, c.left) << c.balance << " - " << c.count;
    }
}

TEST_F(SaveDatasTest, RemainingSecondsOfTheRewardedAdvertisement) {
    constexpr std::int64_t second = UtcClock::TicksPerSecond;
    struct Case {
        std::int64_t lastWatch;
        int remaining;
    };
    // The wait is 600 s less the elapsed time, cut toward zero to whole seconds: 599.5 s ago
    // counts as 599 and leaves 1, and -10.5 s counts as -10 and gives 610, where rounding down
    // would give 611. Results are held between 0 and INT_MAX.
    const Case cases[] = {
        {0, 0},                               // never watched
        {Noon, 600},                          // just now
        {Noon - second / 10, 600},            // a moment ago: 0.1 s is truncated away
        {Noon - 30 * second, 570},            //
        {Noon - 599 * second - 5000000, 1},   // 599.5 s ago
        {Noon - 600 * second, 0},             //
        {Noon - 700 * second, 0},             //
        {Noon + 10 * second + 5000000, 610},  // 10.5 s in the future: the clock was set back
        {-5, 0},                              // no date: as never
        {UtcClock::MaxTicks, INT_MAX},        // the far future cannot overflow
    };
    SetNow(Noon);
    for (const Case& c : cases) {
        SaveDatas data;
        data.lastWatchADTime = c.lastWatch;
        EXPECT_EQ(data.GetRemainingSecondsShowAD(), c.remaining) << c.lastWatch;
    }
    SaveDatas data;
    data.SetNewLastWatchADTime();
    // Exact equality is possible because the fixed clock does not move between the calls.
    EXPECT_EQ(data.lastWatchADTime, Noon);
}

TEST(UtcClockTest, SystemClockGivesPresentDayTicks) {
    // Without a source the clock falls back to the system's time.
    UtcClock::SetSource({});
    std::int64_t ticks = UtcClock::NowTicks();
    // The bounds tell ticks counted from year 1 from those counted from 1970, which would be near
    // 18000000000000000 today. The upper one lies around the year 2060.
    EXPECT_GT(ticks, 638000000000000000LL);  // after 2022
    EXPECT_LT(ticks, 650000000000000000LL);
    SaveDatas data;
    data.SetNewLastWatchADTime();
    // The real clock runs on between the two calls, but less than a second is cut to 0, so the
    // full 600 remain.
    EXPECT_EQ(data.GetRemainingSecondsShowAD(), 600);
}
