#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/SqliteStatement.h"

struct sqlite3;

// The desktop's leaderboards: every reported score with its time, in an SQLite file (WAL journal)
// created on first use. The schema carries its version; a file this game cannot read is set aside
// under another name, never overwritten, and a new one begins. A file removed or replaced while the game
// runs (the data folder deleted) is noticed at the next report, said in the log, and opened again, so
// the report lands on the disk and not in a file nobody can see.
class LocalLeaderboardStore {
  public:
    static constexpr int SchemaVersion = 1;

    struct Entry {
        std::string player;
        std::int64_t score = 0;
        std::int64_t reportedAt = 0;  // seconds since 1970-01-01 UTC
    };

    LocalLeaderboardStore() = default;
    ~LocalLeaderboardStore();
    LocalLeaderboardStore(const LocalLeaderboardStore&) = delete;
    LocalLeaderboardStore& operator=(const LocalLeaderboardStore&) = delete;

    // Opens (or creates) the file; false, with errorText(), when it cannot be used.
    bool Open(const std::string& path);
    bool isOpen() const { return db != nullptr; }
    const std::string& errorText() const { return error; }

    bool Report(const std::string& leaderboardId, const std::string& player, std::int64_t score,
                std::int64_t reportedAt);
    // The best `limit` reports made at or after `since`, highest first, earlier first on a tie.
    std::vector<Entry> Top(const std::string& leaderboardId, std::int64_t since, int limit);

  private:
    enum class Outcome { Ready, Damaged, Failed };
    Outcome TryOpen(const std::string& path);
    // The file open is still the one at its path (true for a database in memory).
    bool StillInPlace() const;
    bool Migrate(std::int64_t version);
    bool Exec(const char* sql);
    void Close();
    std::string SqliteError() const;

    sqlite3* db = nullptr;
    std::string openPath;
    std::uint64_t device = 0, inode = 0;  // of the file opened; 0 for a database in memory
    SqliteStatement insert;
    SqliteStatement top;
    std::string error;
};
