#pragma once
// One SQLite connection to the store's file, with its prepared statements.
//
// Settings, each for a reason:
//   journal_mode=WAL   readers never block each other or the writer; an import killed
//                      half-way leaves a WAL without its commit record, which the next open
//                      ignores, so the old data stays.
//   synchronous=FULL   a commit is on disk when Import returns. Imports are rare and reads
//                      never sync, so the extra fsync per commit costs nothing that matters;
//                      NORMAL would survive a killed process too, but could lose the last
//                      import on a power cut after the operator was told it was done.
//   busy_timeout=5000  a second writer (another process's import or migration) waits up to
//                      5 s for the lock instead of failing at once.
//   foreign_keys=ON    SQLite leaves them off per connection unless asked.
// A connection is used by one thread at a time (SqlitePool hands them out), so SQLite's own
// per-connection mutex is left off.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "server/store/SqlSession.h"
#include "server/store/SqliteStatement.h"

struct sqlite3;

namespace server {

class SqliteConnection : public SqlSession {
public:
    static constexpr int kBusyTimeoutMs = 5000;

    explicit SqliteConnection(const std::string& path);
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    void Begin(Transaction kind) override;
    void Commit() override;
    void Rollback() noexcept override;
    std::vector<SqlRow> Run(std::string_view sql, std::span<const SqlParam> params) override;
    void Execute(std::string_view sql) override;

    // PRAGMA integrity_check's rows, one a line: "ok" for a sound file.
    std::string IntegrityCheck();

private:
    void Configure();

    std::string path_;
    sqlite3* db_ = nullptr;
    // Keyed by the statement's text, which is a constant of the program.
    std::unordered_map<std::string_view, std::unique_ptr<SqliteStatement>> statements_;
};

}  // namespace server
