#include "server/store/SqliteConnection.h"

#include <sqlite3.h>

#include <array>

#include "server/store/Store.h"

namespace server {
namespace {

// Fixed texts, no values: the settings described in the header. The busy timeout comes
// first so the others wait for a lock instead of failing while another process sets up.
constexpr std::array<std::string_view, 3> kSettings = {
    "PRAGMA journal_mode=WAL",
    "PRAGMA synchronous=FULL",
    "PRAGMA foreign_keys=ON",
};

}  // namespace

SqliteConnection::SqliteConnection(const std::string& path) : path_(path) {
    int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        std::string why = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw StoreError("sqlite: cannot open \"" + path + "\": " + why);
    }
    try {
        Configure();
    } catch (...) {
        sqlite3_close(db_);
        throw;
    }
}

SqliteConnection::~SqliteConnection() {
    statements_.clear();  // statements first: close refuses while any is unfinalised
    sqlite3_close(db_);
}

void SqliteConnection::Configure() {
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    for (std::string_view setting : kSettings) Execute(setting);
    // WAL cannot be switched on for some files (a read-only folder, a network file system);
    // carrying on in another mode would silently lose the readers' independence.
    std::vector<SqlRow> mode = Run("PRAGMA journal_mode", {});
    if (mode.empty() || mode[0].Text(0) != "wal") {
        throw StoreError("sqlite: \"" + path_ + "\" cannot use write-ahead logging");
    }
}

void SqliteConnection::Begin(Transaction kind) {
    // IMMEDIATE takes the write lock now, waiting out the busy timeout, rather than at the
    // first write, where two upgrading readers could only fail.
    Execute(kind == Transaction::Read ? "BEGIN" : "BEGIN IMMEDIATE");
}

void SqliteConnection::Commit() {
    Execute("COMMIT");
}

void SqliteConnection::Rollback() noexcept {
    // Nothing to undo once SQLite rolled back by itself (after some errors it does).
    if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

std::vector<SqlRow> SqliteConnection::Run(std::string_view sql, std::span<const SqlParam> params) {
    auto found = statements_.find(sql);
    if (found == statements_.end()) {
        found = statements_.emplace(sql, std::make_unique<SqliteStatement>(db_, sql)).first;
    }
    return found->second->Run(params);
}

void SqliteConnection::Execute(std::string_view sql) {
    SqliteStatement once(db_, sql);
    once.Run({});
}

std::string SqliteConnection::IntegrityCheck() {
    std::string report;
    for (const SqlRow& row : Run("PRAGMA integrity_check", {})) {
        if (!report.empty()) report += '\n';
        report += row.Text(0);
    }
    return report;
}

}  // namespace server
