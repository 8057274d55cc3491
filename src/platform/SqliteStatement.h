#pragma once
#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// One prepared statement; values only ever go in through its bound parameters.
class SqliteStatement {
  public:
    SqliteStatement() = default;
    SqliteStatement(sqlite3* db, std::string_view sql);  // check ok() afterwards
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool ok() const { return statement != nullptr; }
    // Parameters count from 1, as SQLite numbers them.
    SqliteStatement& Bind(int index, std::int64_t value);
    SqliteStatement& Bind(int index, std::string_view text);
    // The SQLite result code: SQLITE_ROW while there are rows, SQLITE_DONE at the end, else an error.
    int Step();
    // Ready for new parameters and a new run.
    void Reset();

    std::int64_t ColumnInt64(int column) const;
    std::string ColumnText(int column) const;

  private:
    sqlite3_stmt* statement = nullptr;
};
