/*
 * Exercises LocalGameServices against real SQLite files: signing in, storing and ranking scores,
 * and what becomes of data when a file is damaged, locked, too new or removed. A test signs in
 * through the fixture, moves now to set the time of a report, and reads the result back through
 * Top, the log or the files themselves. Resetting the services object stands for the end of a game
 * run, and signing in again for the next start on the same folder. The last part checks the
 * calendar arithmetic behind the Today and Week scopes on its own.
 */
#include "platform/LocalGameServices.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/LogCapture.h"
#include "platform/LeaderboardPeriod.h"
#include "platform/TempDataDir.h"

namespace fs = std::filesystem;
using Scope = LeaderboardTimeScope;

namespace {

// 2026-12-23 (a Wednesday) 13:00 UTC.
constexpr std::int64_t Wednesday1300 = 1798030800;
constexpr std::int64_t Day = 24 * 3600;

class LocalGameServicesTest : public ::testing::Test {
  protected:
    // The scopes follow the local calendar, so the zone is pinned to UTC to make the expected day
    // and week starts hold on every machine.
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override {
        unsetenv("TZ");
        tzset();
    }

    // Clock and listeners are attached before InitAndSignIn, so its outcome is already counted
    // when this returns. The clock reads the fixture's now at each call, so a test can move time
    // under a living object. The caller owns the result and can reset it to end the run at a
    // chosen moment.
    std::unique_ptr<LocalGameServices> SignedIn() {
        auto services = std::make_unique<LocalGameServices>();
        services->clock = [this] { return now; };
        services->UserLoginSucceeded.Add(this, [this] { ++succeeded; });
        services->UserLoginFailed.Add(this, [this] { ++failed; });
        services->InitAndSignIn();
        return services;
    }
    std::string DbPath() const { return (fs::path(dir.path) / "leaderboards.db").string(); }
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The contents of the data folder's files whose names begin with `prefix`.
    std::vector<std::string> FilesNamed(const std::string& prefix) const {
        std::vector<std::string> contents;
        // rfind with position 0 can match only at the start of the name. Directory order is
        // unspecified, so a caller should compare the whole list only when it expects a single
        // file.
        for (const auto& entry : fs::directory_iterator(dir.path))
            if (entry.path().filename().string().rfind(prefix, 0) == 0)
                contents.push_back(ReadFile(entry.path().string()));
        return contents;
    }
    // Reads one integer through a connection of its own, so it sees what is in the file and not
    // what the services hold in memory. Returns -1 when the statement yields no row.
    static std::int64_t Pragma(const std::string& path, const char* pragma) {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, pragma, -1, &st, nullptr);
        std::int64_t value = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
        sqlite3_finalize(st);
        sqlite3_close(db);
        return value;
    }

    TempDataDir dir;
    std::int64_t now = Wednesday1300;
    int succeeded = 0;
    int failed = 0;
};

// Keeps the order of the entries, so comparing the result checks the ranking as well as the
// values.
std::vector<std::int64_t> Scores(const std::vector<LocalLeaderboardStore::Entry>& entries) {
    std::vector<std::int64_t> out;
    for (const auto& e : entries) out.push_back(e.score);
    return out;
}

}  // namespace

TEST_F(LocalGameServicesTest, SignInCreatesTheDatabaseOnFirstUse) {
    EXPECT_FALSE(fs::exists(DbPath()));
    auto services = SignedIn();
    EXPECT_EQ(succeeded, 1);
    EXPECT_TRUE(services->IsInitialized());
    EXPECT_FALSE(services->displayName().empty());
    ASSERT_TRUE(fs::exists(DbPath()));
    services->ReportScore(500, "score");
    EXPECT_EQ(Pragma(DbPath(), "PRAGMA user_version"), LocalLeaderboardStore::SchemaVersion);
    // SQLite keeps the write-ahead log beside the database while a connection is open, so this
    // must be checked before the services go.
    EXPECT_TRUE(fs::exists(DbPath() + "-wal"));
}

TEST_F(LocalGameServicesTest, ReportsAreKeptWithTheirTimeAndListedByScope) {
    auto services = SignedIn();
    struct Report {
        std::int64_t score;
        std::int64_t at;
    };
    // Each entry sits on one side of a boundary. 250 is one second before Wednesday's midnight and
    // so belongs to the week but not to today, while 200 at exactly 00:00 counts as today: a
    // period includes its first second.
    const Report reports[] = {
        {100, Wednesday1300 - 400 * Day},       // last year
        {900, Wednesday1300 - 3 * Day},         // Sunday: last week
        {300, Wednesday1300 - 2 * Day + 3600},  // Monday 14:00: this week
        {250, Wednesday1300 - 13 * 3600 - 1},   // Tuesday 23:59:59
        {200, Wednesday1300 - 13 * 3600},       // Wednesday 00:00: today
        {400, Wednesday1300},
    };
    for (const Report& r : reports) {
        now = r.at;
        services->ReportScore(r.score, "score");
    }
    // The scopes are measured back from the clock, so it has to return to Wednesday 13:00 before
    // the lists are read.
    now = Wednesday1300;
    EXPECT_EQ(Scores(services->Top("score", Scope::Today)), (std::vector<std::int64_t>{400, 200}));
    EXPECT_EQ(Scores(services->Top("score", Scope::Week)), (std::vector<std::int64_t>{400, 300, 250, 200}));
    EXPECT_EQ(Scores(services->Top("score", Scope::AllTime)),
              (std::vector<std::int64_t>{900, 400, 300, 250, 200, 100}));
    auto all = services->Top("score", Scope::AllTime);
    EXPECT_EQ(all[0].reportedAt, Wednesday1300 - 3 * Day);
    EXPECT_EQ(all[0].player, services->playerName());

    services.reset();  // a later run reads the same file
    auto again = SignedIn();
    EXPECT_EQ(again->Top("score", Scope::AllTime).size(), 6u);
}

TEST_F(LocalGameServicesTest, TheScreenListsTheTopTenHighestFirstEarlierFirstOnATie) {
    auto services = SignedIn();
    // Thirteen scores for ten places: 3, 1 and 0 fall off the end. The largest does not fit in 32
    // bits, and 120 comes three times to test the tie.
    const std::int64_t scores[] = {50, 7000, 120, 9'000'000'000LL, 120, 3, 880, 120, 45, 60, 1, 999, 0};
    for (std::int64_t s : scores) {
        // One second per report gives each 120 its own time: seconds 3, 5 and 8, which must appear
        // in that order at places 4 to 6.
        ++now;
        services->ReportScore(s, "score");
    }
    auto top = services->Top("score", Scope::AllTime);
    EXPECT_EQ(Scores(top),
              (std::vector<std::int64_t>{9'000'000'000LL, 7000, 999, 880, 120, 120, 120, 60, 50, 45}));
    EXPECT_LT(top[4].reportedAt, top[5].reportedAt);
    EXPECT_LT(top[5].reportedAt, top[6].reportedAt);
}

TEST_F(LocalGameServicesTest, ADamagedFileIsSetAsideAndANewOneBegins) {
    // A real leaderboard file with many reports, to cut short below.
    std::string real;
    {
        auto services = SignedIn();
        for (int i = 0; i < 400; ++i) services->ReportScore(i, "score");
    }
    {
        sqlite3* db = nullptr;
        sqlite3_open(DbPath().c_str(), &db);
        // Moves anything still in the write-ahead log into the main file and leaves that mode, so
        // the bytes read next are the whole database and no companion file is needed.
        sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE); PRAGMA journal_mode=DELETE;", nullptr, nullptr,
                     nullptr);
        sqlite3_close(db);
        real = ReadFile(DbPath());
        fs::remove(DbPath());
    }
    // Two kinds of damage: bytes without a SQLite header, and a file whose header is intact but
    // whose later pages are gone. The second can pass for a database until more than its beginning
    // is looked at.
    const std::string damages[] = {std::string(3000, '\x5a'), real.substr(0, real.size() / 2)};
    for (const std::string& damaged : damages) {
        SCOPED_TRACE(damaged.size());
        // Clears the files of the round before, or its set-aside file would be counted again
        // below.
        for (const auto& entry : fs::directory_iterator(dir.path)) fs::remove(entry.path());
        std::ofstream(DbPath(), std::ios::binary) << damaged;
        engine::LogCapture log;
        succeeded = 0;
        auto services = SignedIn();
        EXPECT_EQ(succeeded, 1);
        EXPECT_TRUE(log.Contains("cannot be read"));
        services->ReportScore(42, "score");
        EXPECT_EQ(Scores(services->Top("score", Scope::AllTime)), (std::vector<std::int64_t>{42}));

        int asideCount = 0;
        for (const auto& entry : fs::directory_iterator(dir.path)) {
            std::string name = entry.path().filename().string();
            // The -wal and -shm companions may be set aside under the same prefix; only the
            // database file itself is counted.
            if (name.rfind("leaderboards.db.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
                name.find("-shm") == std::string::npos) {
                ++asideCount;
                // Comparing inside EXPECT_TRUE keeps the raw bytes of the file out of a failure
                // message.
                EXPECT_TRUE(ReadFile(entry.path().string()) == damaged);  // nothing of the old file is lost
            }
        }
        EXPECT_EQ(asideCount, 1);
    }
}

TEST_F(LocalGameServicesTest, AFileFromANewerGameIsLeftAloneAndSignInFails) {
    {
        sqlite3* db = nullptr;
        sqlite3_open(DbPath().c_str(), &db);
        // The number has to stay above LocalLeaderboardStore::SchemaVersion; once the schema
        // reaches it, this file would no longer count as newer.
        sqlite3_exec(db, "CREATE TABLE future(x); PRAGMA user_version = 7;", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    const std::string before = ReadFile(DbPath());
    engine::LogCapture log;
    auto services = SignedIn();
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(services->IsInitialized());
    EXPECT_TRUE(log.Contains("newer version of the game"));
    // A byte-for-byte comparison, so even a changed header or an added table would show.
    EXPECT_TRUE(ReadFile(DbPath()) == before);
}

TEST_F(LocalGameServicesTest, AnUnwritableDataFolderFailsTheSignIn) {
    std::string blocker = (fs::path(dir.path) / "file").string();
    std::ofstream(blocker) << "x";
    // This fails for any user, whereas a folder merely marked read-only could still be written by
    // root.
    engine::AppPaths::SetDataDir(blocker + "/sub");  // a folder under a plain file cannot exist
    engine::LogCapture log;
    auto services = SignedIn();
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(services->IsInitialized());
    EXPECT_TRUE(log.Contains("[LocalGameServices]Sign-in failed"));
    services->ReportScore(1, "score");  // nothing happens, nothing breaks
    // The data folder is a process-wide setting, so it is pointed back at the fixture's own
    // folder.
    engine::AppPaths::SetDataDir(dir.path);
}

namespace {
// Another program's connection that holds the database's write lock while it lives.
struct WriteLock {
    explicit WriteLock(const std::string& path) {
        sqlite3_open(path.c_str(), &db);
        // BEGIN IMMEDIATE takes the write lock at once, where a plain BEGIN would wait until the
        // first write. locked records whether that worked and is not cleared by Release.
        locked = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~WriteLock() { Release(); }
    void Release() {
        // Makes a second call harmless: the destructor calls Release again after a test has
        // already done so.
        if (!db) return;
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        db = nullptr;
    }
    sqlite3* db = nullptr;
    bool locked = false;
};
}  // namespace

// A report is the player's best score. One the database refuses because another program holds its
// lock is not lost and not waited for: it is kept, tried again later, and stored with its own time.
TEST_F(LocalGameServicesTest, AReportRefusedByALockedDatabaseIsKeptAndStoredLater) {
    auto services = SignedIn();
    WriteLock other(DbPath());
    ASSERT_TRUE(other.locked);
    engine::LogCapture log;
    const std::int64_t reportedAt = now;
    services->ReportScore(4321, "score");
    services->ReportScore(99, "score");
    EXPECT_EQ(services->pendingReports(), 2u);
    EXPECT_TRUE(fs::exists(services->pendingFilePath()));
    EXPECT_EQ(
        log.Count("[LocalGameServices]ReportScore(). 4321 not stored yet: database is locked; it is kept "
                  "and tried again"),
        1);

    // The first wait has passed, so this is try 2. It fails as well and doubles the wait to 2 *
    // FirstRetrySeconds.
    now += LocalGameServices::FirstRetrySeconds;
    services->RetryPending();  // still locked: still kept, said once
    EXPECT_EQ(services->pendingReports(), 2u);
    EXPECT_EQ(log.Count("4321 not stored yet", true), 1);

    other.Release();
    // The lock is gone, but no time has passed since try 2, so nothing is attempted and this call
    // does not count as a try.
    services->RetryPending();  // the wait doubled: not yet
    EXPECT_EQ(services->pendingReports(), 2u);
    // Now the doubled wait is over, and the next call is try 3, made 3 * FirstRetrySeconds after
    // the report.
    now += 2 * LocalGameServices::FirstRetrySeconds;
    services->RetryPending();
    EXPECT_EQ(services->pendingReports(), 0u);
    EXPECT_FALSE(fs::exists(services->pendingFilePath()));
    auto entries = services->Top("score", Scope::AllTime);
    EXPECT_EQ(Scores(entries), (std::vector<std::int64_t>{4321, 99}));
    // The entry carries the time of the report, not the later time at which it was stored.
    EXPECT_EQ(entries.front().reportedAt, reportedAt);
    EXPECT_TRUE(log.Contains("[LocalGameServices]ReportScore(). 4321 stored at try 3"));
}

// A best score still refused when the game ends is kept in a file beside the database and stored at
// the next start, even when that start finds the lock still held and has to wait for it too.
TEST_F(LocalGameServicesTest, AReportRefusedUntilTheEndIsStoredAtTheNextStart) {
    const std::int64_t reportedAt = now;
    auto services = SignedIn();
    // The path is copied because it is needed after the services object is gone.
    const std::string kept = services->pendingFilePath();
    auto other = std::make_unique<WriteLock>(DbPath());
    ASSERT_TRUE(other->locked);
    services->ReportScore(777, "score");
    EXPECT_TRUE(fs::exists(kept));  // already on the disk: a killed game loses it no more than one that ends
    {
        engine::LogCapture log;
        services.reset();
        EXPECT_TRUE(
            log.Contains("[LocalGameServices]ReportScore(). 777 could not be stored before the game "
                         "ended: database is locked; it is kept in " +
                         kept + " and stored at the next start"));
    }

    // Each start comes a day later, so a report stamped with the time of storing would be told
    // apart from one that kept its own.
    now += Day;
    services = SignedIn();  // the lock is still held: kept again
    EXPECT_EQ(services->pendingReports(), 1u);
    EXPECT_TRUE(fs::exists(kept));
    // The old run has to end before the next begins: assigning straight from SignedIn() would
    // build the new object while the old one still had the files open.
    services.reset();

    other.reset();
    now += Day;
    engine::LogCapture log;
    services = SignedIn();
    EXPECT_EQ(services->pendingReports(), 0u);
    auto entries = services->Top("score", Scope::AllTime);
    EXPECT_EQ(Scores(entries), (std::vector<std::int64_t>{777}));
    EXPECT_EQ(entries.front().reportedAt, reportedAt);
    EXPECT_EQ(entries.front().player, services->playerName());
    EXPECT_FALSE(fs::exists(kept));
    EXPECT_TRUE(log.Contains("[LocalGameServices]1 report(s) not stored in an earlier run are tried now"));
    services.reset();
    // A further start finds no kept file, so the score must not be added a second time.
    EXPECT_EQ(SignedIn()->Top("score", Scope::AllTime).size(), 1u);  // stored once, not again
}

// Only when the file cannot be written either is the score lost, and it is said so.
TEST_F(LocalGameServicesTest, AReportThatCannotBeKeptAtTheEndIsNamedAsLost) {
    auto services = SignedIn();
    fs::create_directories(services->pendingFilePath() + "/in-the-way");  // no file can be renamed there
    WriteLock other(DbPath());
    services->ReportScore(777, "score");
    engine::LogCapture log;
    // The run is ended by hand while the capture is alive; left to the end of the scope, log would
    // be destroyed before services and miss the message.
    services.reset();
    EXPECT_TRUE(
        log.Contains("[LocalGameServices]ReportScore(). 777 could not be stored before the game ended: "
                     "database is locked; it is lost"));
}

// A kept-reports file that is no document is moved aside with a warning; the game goes on.
TEST_F(LocalGameServicesTest, ADamagedKeptReportsFileIsSetAside) {
    // In turn: bytes that are no JSON, a document cut off in the middle, an array where an object
    // is expected, an object where the list of reports is expected, and a valid document with a
    // trailing NUL and another character. The last is joined from pieces because a string literal
    // converted on its own would end at the NUL.
    const std::string damages[] = {
        "\x01\xff garbage",
        R"({"reports":[{"leaderboard":"iceberry.best_score","score":12)",
        R"([{"leaderboard":"iceberry.best_score","player":"a","score":1,"reportedAt":1}])",
        R"({"reports":{"leaderboard":"iceberry.best_score"}})",
        std::string(R"({"reports":[]})") + '\0' + "x",
    };
    for (const std::string& damaged : damages) {
        SCOPED_TRACE(damaged);
        // remove_all, because the previous round left a database and a set-aside file that would
        // spoil the checks below.
        for (const auto& entry : fs::directory_iterator(dir.path)) fs::remove_all(entry.path());
        const std::string kept = (fs::path(dir.path) / "leaderboards-pending.json").string();
        std::ofstream(kept, std::ios::binary) << damaged;
        engine::LogCapture log;
        succeeded = 0;
        auto services = SignedIn();
        EXPECT_EQ(succeeded, 1);
        EXPECT_TRUE(log.Contains("[SaveLoadJson]LoadJsonFile not a valid document : " + kept));
        EXPECT_TRUE(log.Contains("[SaveLoadJson]SetAside : " + kept + " kept as " + kept + ".damaged-"));
        EXPECT_FALSE(fs::exists(kept));
        // Exactly one file may carry the prefix, and it must hold the damaged bytes unchanged.
        EXPECT_EQ(FilesNamed("leaderboards-pending.json.damaged-"), (std::vector<std::string>{damaged}));
        services->ReportScore(5, "score");
        EXPECT_EQ(Scores(services->Top("score", Scope::AllTime)), (std::vector<std::int64_t>{5}));
    }
}

// The readable reports of a partly damaged file are stored; the file as it was is kept for the rest.
TEST_F(LocalGameServicesTest, TheReadableReportsOfAKeptFileAreStoredAndTheRestKept) {
    const std::string kept = (fs::path(dir.path) / "leaderboards-pending.json").string();
    // Only the first report is usable. The second names an unknown leaderboard, the third has its
    // score as a string and the fourth has no player, which makes the 3 in the log line. The file
    // names a board by its stored id, while Top is asked for it as "score".
    const std::string text =
        R"({"reports":[{"leaderboard":"iceberry.best_score","player":"ana","score":4321,"reportedAt":5},)"
        R"({"leaderboard":"elsewhere","player":"ana","score":1,"reportedAt":6},)"
        R"({"leaderboard":"iceberry.best_score","player":"ana","score":"12","reportedAt":7},)"
        R"({"leaderboard":"iceberry.best_score","score":3,"reportedAt":8}]})";
    std::ofstream(kept, std::ios::binary) << text;
    engine::LogCapture log;
    auto services = SignedIn();
    auto entries = services->Top("score", Scope::AllTime);
    ASSERT_EQ(Scores(entries), (std::vector<std::int64_t>{4321}));
    // Player and time come from the file, not from the player signed in now or the present clock.
    EXPECT_EQ(entries.front().player, "ana");
    EXPECT_EQ(entries.front().reportedAt, 5);
    EXPECT_TRUE(log.Contains("[LocalGameServices]" + kept + ": 3 of its reports could not be read"));
    EXPECT_FALSE(fs::exists(kept));
    // The whole original text is kept, including the report that was stored, under a different
    // suffix from that of a file that could not be parsed at all.
    EXPECT_EQ(FilesNamed("leaderboards-pending.json.refused-"), (std::vector<std::string>{text}));
}

// Without a data folder the leaderboards work for the run and leave no file behind anywhere.
TEST_F(LocalGameServicesTest, WithoutADataFolderTheLeaderboardsLiveInMemory) {
    engine::AppPaths::SetDataDir("");
    auto services = SignedIn();
    EXPECT_EQ(succeeded, 1);
    services->ReportScore(55, "score");
    EXPECT_EQ(Scores(services->Top("score", Scope::AllTime)), (std::vector<std::int64_t>{55}));
    std::error_code ec;
    // A bare file name is looked up in the working directory, which is where a database opened
    // without a folder would turn up. With the error code, a failed lookup does not throw.
    EXPECT_FALSE(fs::exists(LocalGameServices::DatabaseFileName, ec));
    engine::AppPaths::SetDataDir(dir.path);
}

TEST_F(LocalGameServicesTest, OnlyConfiguredNamesAreLeaderboards) {
    auto services = SignedIn();
    engine::LogCapture log;
    // The name contains SQL. Had it been pasted into a statement, the table could be gone and the
    // 20 reported next would not be listed.
    services->ReportScore(10, "score'); DROP TABLE scores; --");
    services->ReportScore(20, "score");
    EXPECT_EQ(
        log.Count("[LocalGameServices]ReportScore(). No leaderboard named score'); DROP TABLE scores; --"),
        1);
    EXPECT_EQ(Scores(services->Top("score", Scope::AllTime)), (std::vector<std::int64_t>{20}));
    EXPECT_TRUE(services->Top("other", Scope::AllTime).empty());
}

TEST_F(LocalGameServicesTest, ShowingOpensTheScreenOnTheNameAndTab) {
    auto services = SignedIn();
    std::vector<std::pair<std::string, Scope>> opened;
    services->showScreen = [&](const std::string& name, Scope scope) { opened.emplace_back(name, scope); };
    services->ShowLeaderboardUI();
    services->ShowLeaderboardUI("score", Scope::Today);
    services->ShowLeaderboardUI("nope");
    // The call without arguments falls back to "score" and AllTime. The unknown name opens
    // nothing, so three calls leave two entries.
    EXPECT_EQ(opened, (std::vector<std::pair<std::string, Scope>>{{"score", Scope::AllTime},
                                                                  {"score", Scope::Today}}));
}

TEST(LeaderboardPeriod, TodayAndThisWeekFollowTheLocalCalendar) {
    struct Case {
        const char* tz;
        std::int64_t now;
        std::int64_t today;
        std::int64_t week;
    };
    // From Wednesday 13:00 the day began 13 hours earlier and the week two days before that. In a
    // POSIX TZ string the sign is reversed, so "KST-9" is ahead of UTC: there the day began 22
    // hours earlier, and the local Monday began on Sunday 15:00 UTC.
    const Case cases[] = {
        {"UTC", Wednesday1300, Wednesday1300 - 13 * 3600, Wednesday1300 - 2 * Day - 13 * 3600},
        {"UTC", Wednesday1300 - 2 * Day - 13 * 3600, Wednesday1300 - 2 * Day - 13 * 3600,
         Wednesday1300 - 2 * Day - 13 * 3600},  // Monday midnight itself
        {"UTC", Wednesday1300 + 4 * Day, Wednesday1300 + 4 * Day - 13 * 3600,
         Wednesday1300 - 2 * Day - 13 * 3600},  // Sunday belongs to the week that began on Monday
        // Nine hours east: Wednesday 22:00 local; local midnight was 15:00 UTC the day before.
        {"KST-9", Wednesday1300, Wednesday1300 - 22 * 3600, Wednesday1300 - 2 * Day - 22 * 3600},
    };
    for (const Case& c : cases) {
        setenv("TZ", c.tz, 1);
        // Without tzset the C library may go on using the zone of the previous case.
        tzset();
        EXPECT_EQ(LeaderboardPeriod::StartOf(Scope::Today, c.now), c.today) << c.tz << " " << c.now;
        EXPECT_EQ(LeaderboardPeriod::StartOf(Scope::Week, c.now), c.week) << c.tz << " " << c.now;
        // A start before the epoch leaves out no report with a time of 0 or later.
        EXPECT_LT(LeaderboardPeriod::StartOf(Scope::AllTime, c.now), 0);
    }
    // This test does not use the fixture, so it has to restore the zone itself.
    unsetenv("TZ");
    tzset();
}

// The data folder removed while the game runs (the player cleaning up, say) takes the database with it:
// the next report is not written into a file nobody can see again, but into a new one at the same place,
// and the log says what happened.
TEST_F(LocalGameServicesTest, AReportAfterTheDatabaseWasRemovedLandsInANewFile) {
    auto services = SignedIn();
    services->ReportScore(100, "score");
    // The services still have the database open here. On POSIX systems a removed file lives on for
    // those who hold it open, so a write to it could succeed and yet be lost.
    fs::remove_all(dir.path);
    engine::LogCapture log;
    services->ReportScore(250, "score");
    EXPECT_EQ(services->pendingReports(), 0u);
    EXPECT_TRUE(log.Contains("was removed or replaced while the game ran"));
    ASSERT_TRUE(fs::exists(DbPath()));
    // Ending the run and signing in again proves that 250 is in the file on disk. The 100 went
    // with the old folder and is not brought back.
    services.reset();
    EXPECT_EQ(Scores(SignedIn()->Top("score", Scope::AllTime)), (std::vector<std::int64_t>{250}));
}
