/*
 * Connects SqlStore's queries to the pool: each WithSession call becomes one PostgresPool::Run,
 * with the address redacted for error messages.
 */
#include "server/store/PostgresStore.h"

#include "server/store/StoreAddress.h"

namespace server {

PostgresStore::PostgresStore(const std::string& url, std::size_t connections)
    : pool_(url, StoreAddress::Redacted(url), connections) {}

void PostgresStore::WithSession(const std::function<void(SqlSession&)>& work) {
    pool_.Run(work);
}

}  // namespace server
