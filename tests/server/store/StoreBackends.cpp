#include "StoreBackends.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <stdexcept>

#include "server/store/PostgresStore.h"
#include "server/store/SqliteStore.h"
#include "support/PostgresCluster.h"

namespace server {
namespace {

int CollectFirstColumn(void* rows, int columns, char** values, char**) {
    auto* out = static_cast<std::vector<std::string>*>(rows);
    out->push_back(columns > 0 && values[0] != nullptr ? values[0] : "NULL");
    return 0;
}

}  // namespace

SqliteBackend::SqliteBackend() : path_((folder_ / "store.db").string()) {}

std::unique_ptr<Store> SqliteBackend::Open() const {
    return std::make_unique<SqliteStore>(path_);
}

std::vector<std::string> SqliteBackend::Sql(const std::string& sql) const {
    sqlite3* db = nullptr;
    std::vector<std::string> rows;
    int status = sqlite3_open(path_.c_str(), &db);
    char* error = nullptr;
    if (status == SQLITE_OK)
        status = sqlite3_exec(db, sql.c_str(), CollectFirstColumn, &rows, &error);
    std::string message = error != nullptr ? error : sqlite3_errmsg(db);
    sqlite3_free(error);
    sqlite3_close(db);
    if (status != SQLITE_OK) throw std::runtime_error("sqlite: " + sql + ": " + message);
    return rows;
}

PostgresBackend::PostgresBackend() {
    try {
        url_ = testsupport::PostgresCluster::Shared().CreateDatabase();
        database_ = url_.substr(url_.rfind('/') + 1);
    } catch (const std::exception& error) {
        problem_ = error.what();
    }
}

std::unique_ptr<Store> PostgresBackend::Open() const {
    return std::make_unique<PostgresStore>(url_);
}

std::vector<std::string> PostgresBackend::Sql(const std::string& sql) const {
    PGconn* connection = PQconnectdb(url_.c_str());
    PGresult* result = PQexec(connection, sql.c_str());
    ExecStatusType status = PQresultStatus(result);
    std::vector<std::string> rows;
    for (int row = 0; row < PQntuples(result); ++row) {
        rows.push_back(PQgetisnull(result, row, 0) != 0 ? "NULL" : PQgetvalue(result, row, 0));
    }
    std::string message = PQresultErrorMessage(result);
    if (message.empty()) message = PQerrorMessage(connection);
    PQclear(result);
    PQfinish(connection);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        throw std::runtime_error("postgresql: " + sql + ": " + message);
    }
    return rows;
}

}  // namespace server
