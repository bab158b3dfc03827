#pragma once
// A prepared SQLite statement, kept for reuse by its connection.
//
// Values are bound by name ($1, $2, …): SQLite numbers parameters in the order they first
// appear, which need not be their numbers, so binding by position would mix them up.

#include <span>
#include <string_view>
#include <vector>

#include "server/store/SqlRow.h"

struct sqlite3;
struct sqlite3_stmt;

namespace server {

class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Binds the values, runs the statement to its end and returns every row; the statement
    // is reset afterwards (also on failure), so it holds no read lock while it waits.
    std::vector<SqlRow> Run(std::span<const SqlParam> params);

private:
    void Bind(std::span<const SqlParam> params);
    void BindOne(int index, const SqlParam& value);
    SqlRow ReadRow() const;
    [[noreturn]] void Fail(std::string_view doing) const;

    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
    std::string_view sql_;
};

}  // namespace server
