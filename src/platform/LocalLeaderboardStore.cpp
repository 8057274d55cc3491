/*
 * Keeps scores in one SQLite connection with two prepared statements, one to insert and one to
 * list the best. Open runs TryOpen, which checks the file, its schema version and its tables
 * before preparing them; a damaged file is moved away and the opening tried once more, while other
 * failures leave the file where it is. Report first checks that the open file is still the one at
 * its path and reopens if not. Failures leave their reason in `error` for the caller to read.
 */
#include "platform/LocalLeaderboardStore.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "engine/app/AsideName.h"
#include "engine/app/DataFolderLock.h"
#include "engine/app/StorageSync.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace {

// SQLite keeps the primary code in the low byte of an extended one: 267 & 0xff is 11,
// SQLITE_CORRUPT. Masking lets every variant of damage match.
bool IsDamage(int code) {
    code &= 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

// Moves the file (and its journal files) out of the way under a name that says what happened.
void SetAside(const std::string& path, const std::string& aside) {
    std::error_code ec;
    // The journal files have to move too: the -wal file may hold commits that belong to the old
    // database, and left behind it would lie beside the new one under the name SQLite looks for.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::path from = path + suffix;
        if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, aside + suffix, ec);
    }
}

}  // namespace

LocalLeaderboardStore::~LocalLeaderboardStore() {
    Close();
}

void LocalLeaderboardStore::Close() {
    // The statements go first, because sqlite3_close refuses to close a connection that still has
    // prepared statements.
    insert = SqliteStatement();
    top = SqliteStatement();
    if (db) sqlite3_close(db);
    db = nullptr;
}

std::string LocalLeaderboardStore::SqliteError() const {
    // sqlite3_open_v2 leaves a null handle only when it has no memory for one, hence the fixed
    // text.
    return db ? sqlite3_errmsg(db) : "out of memory";
}

bool LocalLeaderboardStore::Exec(const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool LocalLeaderboardStore::Open(const std::string& path) {
    Close();
    error.clear();
    Outcome outcome = TryOpen(path);
    if (outcome == Outcome::Damaged) {
        // Copied because `error` is cleared before the second try, and the file is closed before
        // it is renamed.
        std::string reason = error;
        Close();
        std::string aside = engine::AsideName::Free(path, "damaged");  // never over an earlier one
        SetAside(path, aside);
        engine::Log::Error(
            engine::Format("[LocalLeaderboardStore]{0} cannot be read ({1}); kept as {2}, starting a new one",
                           path, reason, aside));
        error.clear();
        // Only one more try: if this one also reports damage, it is treated below like any other
        // failure.
        outcome = TryOpen(path);
    }
    if (outcome != Outcome::Ready) {
        // A failed TryOpen can leave a connection behind. Closing it makes isOpen() false, while
        // `error` keeps the reason.
        Close();
        return false;
    }
    openPath = path;
    struct stat info {};
    // Device and inode identify the file itself and not its name. Both stay 0 for a database in
    // memory, which turns the check in StillInPlace off.
    const bool onDisk = path != ":memory:" && ::stat(path.c_str(), &info) == 0;
    device = onDisk ? static_cast<std::uint64_t>(info.st_dev) : 0;
    inode = onDisk ? static_cast<std::uint64_t>(info.st_ino) : 0;
    engine::StorageSync::Written();  // made, set aside or brought up to date
    return true;
}

// On POSIX systems a deleted file stays writable through an open handle, so inserts would go on
// succeeding unseen. A missing path or another inode at the same path shows it.
bool LocalLeaderboardStore::StillInPlace() const {
    if (inode == 0) return true;
    struct stat info {};
    return ::stat(openPath.c_str(), &info) == 0 && static_cast<std::uint64_t>(info.st_dev) == device &&
           static_cast<std::uint64_t>(info.st_ino) == inode;
}

LocalLeaderboardStore::Outcome LocalLeaderboardStore::TryOpen(const std::string& path) {
    int code = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Has to be called right after the failing step, as it reads the message and extended code the
    // connection still holds. Damage in either code makes Open set the file aside.
    auto fail = [&](int c) {
        error = engine::Format("{0}: {1}", path, SqliteError());
        return IsDamage(c) || IsDamage(sqlite3_extended_errcode(db)) ? Outcome::Damaged : Outcome::Failed;
    };
    if (code != SQLITE_OK) return fail(code);
    // No waiting for a lock another program holds: the game asks again later instead of stalling a frame.
    sqlite3_busy_timeout(db, 0);

    // Any read of a file that is not a database fails here already.
    {
        SqliteStatement check(db, "PRAGMA quick_check");
        if (!check.ok()) return fail(sqlite3_errcode(db));
        int step = check.Step();
        if (step != SQLITE_ROW) return fail(step);
        // Problems come back as rows of text and not as an error code, so fail() would not see
        // them as damage; the outcome is given directly.
        if (std::string verdict = check.ColumnText(0); verdict != "ok") {
            error = engine::Format("{0}: {1}", path, verdict);
            return Outcome::Damaged;
        }
    }
    // A file of a newer game is left exactly as it is: not even its journal mode changes.
    std::int64_t version = 0;
    {
        SqliteStatement read(db, "PRAGMA user_version");
        int step = read.Step();
        if (step != SQLITE_ROW) return fail(step);
        version = read.ColumnInt64(0);
    }
    if (version > SchemaVersion) {
        // Failed and not Damaged, so Open does not move the file away: with schema 2 in the file
        // and 1 here, the scores stay for the newer game.
        error = engine::Format("{0}: written by a newer version of the game (schema {1}, this one knows {2})",
                               path, version, SchemaVersion);
        return Outcome::Failed;
    }
    {
        SqliteStatement wal(db, "PRAGMA journal_mode=WAL");
        int step = wal.Step();
        // The row holds the mode now in force, and only its arrival is checked. A database in
        // memory answers with its own mode and is accepted.
        if (step != SQLITE_ROW) return fail(step);
    }
    // With the WAL journal a commit is safe from a crash of the game without waiting for the disk at
    // every report; the disk catches up at the next checkpoint.
    Exec("PRAGMA synchronous=NORMAL");
    if (!Migrate(version)) {
        error = engine::Format("{0}: {1}", path, error);
        return Outcome::Failed;
    }

    // Prepared after Migrate, because SQLite cannot prepare a statement on a table that does not
    // exist yet.
    insert = SqliteStatement(
        db, "INSERT INTO scores(leaderboard, player, score, reported_at) VALUES(?1, ?2, ?3, ?4)");
    top = SqliteStatement(
        db,
        "SELECT player, score, reported_at FROM scores WHERE leaderboard = ?1 AND reported_at >= ?2 "
        "ORDER BY score DESC, reported_at ASC, id ASC LIMIT ?3");
    if (!insert.ok() || !top.ok()) return fail(sqlite3_errcode(db));
    return Outcome::Ready;
}

// BEGIN IMMEDIATE takes the write lock at once, so another program's lock is met before anything
// changes. The version number is set in the same transaction as the table and index, so a file
// never carries version 1 without them.
bool LocalLeaderboardStore::Migrate(std::int64_t version) {
    if (version == SchemaVersion) return true;
    // Version 0: a new file. Later versions add their steps here, each from the one before.
    if (!Exec("BEGIN IMMEDIATE")) {
        error = SqliteError();
        return false;
    }
    bool created = Exec(
                       "CREATE TABLE IF NOT EXISTS scores("
                       " id INTEGER PRIMARY KEY,"
                       " leaderboard TEXT NOT NULL,"
                       " player TEXT NOT NULL,"
                       " score INTEGER NOT NULL,"
                       " reported_at INTEGER NOT NULL)") &&
                   Exec("CREATE INDEX IF NOT EXISTS scores_by_board ON scores(leaderboard, score DESC)") &&
                   Exec("PRAGMA user_version = 1");
    if (!created || !Exec("COMMIT")) {
        // Read before the ROLLBACK, which would replace the message with its own result.
        error = SqliteError();
        Exec("ROLLBACK");
        return false;
    }
    return true;
}

bool LocalLeaderboardStore::Report(const std::string& leaderboardId, const std::string& player,
                                   std::int64_t score, std::int64_t reportedAt) {
    if (!db) return false;
    if (!StillInPlace()) {
        const std::string path = openPath;
        engine::Log::Warning("[LocalLeaderboardStore]" + path +
                             " was removed or replaced while the game ran, with the scores in it; a new one "
                             "is opened there for this report and the next");
        std::error_code ec;
        const std::string folder = std::filesystem::path(path).parent_path().string();
        engine::DataFolderLock::MakeFolder(folder, ec);
        if (!Open(path)) return false;
    }
    // SQLite refuses to bind values to a statement that has been stepped and not reset.
    insert.Reset();
    insert.Bind(1, leaderboardId).Bind(2, player).Bind(3, score).Bind(4, reportedAt);
    int step = insert.Step();
    insert.Reset();
    // An insert returns no rows, so SQLITE_DONE is its only success. A lock held elsewhere shows
    // up here at once, since the busy timeout is 0, and the caller keeps the report.
    if (step != SQLITE_DONE) {
        error = SqliteError();
        return false;
    }
    engine::StorageSync::Written();
    return true;
}

std::vector<LocalLeaderboardStore::Entry> LocalLeaderboardStore::Top(const std::string& leaderboardId,
                                                                     std::int64_t since, int limit) {
    std::vector<Entry> entries;
    if (!db) return entries;
    top.Reset();
    top.Bind(1, leaderboardId).Bind(2, since).Bind(3, static_cast<std::int64_t>(limit));
    // Kept after the loop to tell the end of the list from a failure. On a failure the rows read
    // so far are still returned and `error` is set.
    int step;
    while ((step = top.Step()) == SQLITE_ROW)
        entries.push_back({top.ColumnText(0), top.ColumnInt64(1), top.ColumnInt64(2)});
    if (step != SQLITE_DONE) error = SqliteError();
    // Ends the read; a statement left unfinished would hold its snapshot and keep a checkpoint
    // from completing the WAL.
    top.Reset();
    return entries;
}
