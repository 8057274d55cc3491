/*
 * Owns one sqlite3_stmt handle from prepare to finalize and passes it on by move. A caller
 * prepares, checks ok(), binds, reads columns while Step returns SQLITE_ROW, and calls Reset
 * before the next run.
 */
#include "platform/SqliteStatement.h"

#include <sqlite3.h>

#include <utility>

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) {
    // A failed prepare leaves the handle null, which ok() reports and Step answers with
    // SQLITE_MISUSE.
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        statement = nullptr;
    }
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : statement(std::exchange(other.statement, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(statement);
        // The source is left null, so its destructor has nothing to finalize.
        statement = std::exchange(other.statement, nullptr);
    }
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value) {
    sqlite3_bind_int64(statement, index, value);
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive this call.
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
}

int SqliteStatement::Step() {
    return statement ? sqlite3_step(statement) : SQLITE_MISUSE;
}

void SqliteStatement::Reset() {
    sqlite3_reset(statement);
    // sqlite3_reset alone keeps the old values; after clearing, a parameter left unbound is NULL.
    sqlite3_clear_bindings(statement);
}

std::int64_t SqliteStatement::ColumnInt64(int column) const {
    return sqlite3_column_int64(statement, column);
}

std::string SqliteStatement::ColumnText(int column) const {
    const unsigned char* text = sqlite3_column_text(statement, column);
    // Asked after sqlite3_column_text, so it is the byte length of the UTF-8 text.
    int size = sqlite3_column_bytes(statement, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size)) : std::string();
}
