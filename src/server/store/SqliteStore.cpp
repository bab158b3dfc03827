#include "server/store/SqliteStore.h"

namespace server {

SqliteStore::SqliteStore(std::string path, std::size_t maxConnections)
    : path_(std::move(path)), pool_(path_, maxConnections) {}

std::string SqliteStore::IntegrityCheck() {
    return pool_.Take()->IntegrityCheck();
}

void SqliteStore::WithSession(const std::function<void(SqlSession&)>& work) {
    SqlitePool::Lease connection = pool_.Take();
    work(*connection);
}

}  // namespace server
