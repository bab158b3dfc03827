/*
 * Runs one prepared SQLite statement many times with different values. The constructor compiles
 * the text once; each Run binds its parameters, steps until SQLite reports the end, and copies
 * every row out into SqlRow values. Because the rows are copies, they stay valid after the
 * statement is reset on leaving Run. Errors surface as StoreError carrying the statement's text.
 */
#include "server/store/SqliteStatement.h"

#include <sqlite3.h>

#include <string>

#include "server/store/Store.h"

namespace server {
namespace {

// Clears the bindings and resets on every way out of Run.
class ResetOnExit {
public:
    explicit ResetOnExit(sqlite3_stmt* statement) : statement_(statement) {}
    ~ResetOnExit() {
        // Until it is reset, a statement stopped by an error part-way through its rows can keep
        // its read lock.
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    sqlite3_stmt* statement_;
};

SqlCell ReadCell(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_NULL:
            return std::monostate{};
        case SQLITE_INTEGER:
            return static_cast<std::int64_t>(sqlite3_column_int64(statement, column));
        case SQLITE_FLOAT:
            return sqlite3_column_double(statement, column);
        default: {
            // Text comes before the size: the call may convert the value to UTF-8, and the byte
            // count must describe the converted form. Blobs take this path too.
            const auto* text = sqlite3_column_text(statement, column);
            auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement, column));
            return std::string(reinterpret_cast<const char*>(text), size);
        }
    }
}

}  // namespace

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db), sql_(sql) {
    if (sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                           &statement_, nullptr) != SQLITE_OK) {
        Fail("preparing");
    }
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement_);
}

std::vector<SqlRow> SqliteStatement::Run(std::span<const SqlParam> params) {
    ResetOnExit reset(statement_);
    Bind(params);
    std::vector<SqlRow> rows;
    for (;;) {
        int status = sqlite3_step(statement_);
        if (status == SQLITE_DONE) return rows;
        // Anything but a row or the end is an error, including a lock still held after the busy
        // timeout. The message is built before the reset unwinds.
        if (status != SQLITE_ROW) Fail("running");
        rows.push_back(ReadRow());
    }
}

void SqliteStatement::Bind(std::span<const SqlParam> params) {
    // SQLite would treat an unbound parameter as NULL without complaint, so a wrong count is
    // refused first.
    if (static_cast<std::size_t>(sqlite3_bind_parameter_count(statement_)) != params.size()) {
        throw StoreError("statement \"" + std::string(sql_) + "\" takes " +
                         std::to_string(sqlite3_bind_parameter_count(statement_)) +
                         " values, given " + std::to_string(params.size()));
    }
    for (std::size_t i = 0; i < params.size(); ++i) {
        // SQLite numbers $-names by first appearance, not by their digits: in "b = $2 AND a = $1",
        // $2 has index 1. Looking up the name puts params[1] there.
        std::string name = "$" + std::to_string(i + 1);
        int index = sqlite3_bind_parameter_index(statement_, name.c_str());
        if (index == 0) {
            throw StoreError("statement \"" + std::string(sql_) + "\" has no " + name);
        }
        BindOne(index, params[i]);
    }
}

void SqliteStatement::BindOne(int index, const SqlParam& value) {
    int status = SQLITE_OK;
    if (const auto* whole = std::get_if<std::int64_t>(&value)) {
        status = sqlite3_bind_int64(statement_, index, *whole);
    } else if (const auto* number = std::get_if<double>(&value)) {
        status = sqlite3_bind_double(statement_, index, *number);
    } else if (const auto* text = std::get_if<std::string_view>(&value)) {
        // SQLITE_TRANSIENT: the view's storage may not outlive this call.
        status = sqlite3_bind_text64(statement_, index, text->data(), text->size(),
                                     SQLITE_TRANSIENT, SQLITE_UTF8);
    } else {
        status = sqlite3_bind_null(statement_, index);
    }
    if (status != SQLITE_OK) Fail("binding a value to");
}

SqlRow SqliteStatement::ReadRow() const {
    int columns = sqlite3_column_count(statement_);
    std::vector<SqlCell> cells;
    cells.reserve(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c) cells.push_back(ReadCell(statement_, c));
    return SqlRow(std::move(cells));
}

void SqliteStatement::Fail(std::string_view doing) const {
    // sqlite3_errmsg describes the connection's latest failed call, so call this before using db_
    // again.
    throw StoreError("sqlite: " + std::string(doing) + " \"" + std::string(sql_) +
                     "\" failed: " + sqlite3_errmsg(db_));
}

}  // namespace server
