#pragma once
// The embedded backend: one SQLite file, shared by the request threads of one process (and,
// through SQLite's file locks, by other processes on the same machine).
//
// Each call borrows a connection from a small pool (SqlitePool); in WAL mode the readers
// on their own connections run side by side, and an import, the one writer, does not stop
// them: they keep reading the last committed data until it commits. Connection settings and
// why are in SqliteConnection.h; the schema is in Migrations.h.

#include <cstddef>
#include <string>

#include "server/store/SqlStore.h"
#include "server/store/SqlitePool.h"

namespace server {

class SqliteStore : public SqlStore {
public:
    static constexpr std::size_t kDefaultConnections = 16;

    // Creates the file when it does not exist; throws StoreError when it cannot be opened.
    explicit SqliteStore(std::string path, std::size_t maxConnections = kDefaultConnections);

    // PRAGMA integrity_check's report: "ok" for a sound file, else one problem a line.
    std::string IntegrityCheck();

    const std::string& Path() const { return path_; }

protected:
    void WithSession(const std::function<void(SqlSession&)>& work) override;

private:
    std::string path_;
    SqlitePool pool_;
};

}  // namespace server
