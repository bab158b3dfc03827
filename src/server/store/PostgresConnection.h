#pragma once
// One libpq connection, as the SqlSession a store call runs on.
//
// Statements go through PQexecParams with every value as a text parameter ($1, $2, …) and
// the server inferring its type from the column it meets; results come back as text and are
// turned into the cell types SQLite gives, by the column's type. PQexecParams runs a single
// statement, so a value could not smuggle a second one in even if it were spliced, and it
// is not.
//
// The connection asks for UTF-8 on the wire and names itself "kit-server" to the server.
// Errors never contain the address's password: libpq does not echo it, and the connection
// text is kept only for reconnecting.

#include <string>

#include "server/store/SqlSession.h"

struct pg_conn;
struct pg_result;

namespace server {

class PostgresConnection : public SqlSession {
public:
    // The write transaction's lock, shared by imports and migrations of every process.
    static constexpr long long kWriterLock = 0x6b697473746f7265;  // "kitstore"
    static constexpr int kConnectTimeoutSeconds = 10;

    // Throws StoreError (with `shownAddress`, which the caller has stripped of secrets).
    PostgresConnection(const std::string& url, const std::string& shownAddress);
    ~PostgresConnection() override;
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    // False once the server closed the connection or it broke; the pool replaces it.
    bool Healthy() const;

    void Begin(Transaction kind) override;
    void Commit() override;
    void Rollback() noexcept override;
    std::vector<SqlRow> Run(std::string_view sql, std::span<const SqlParam> params) override;
    void Execute(std::string_view sql) override;

private:
    [[noreturn]] void Fail(std::string_view sql, pg_result* result) const;

    pg_conn* connection_ = nullptr;
    std::string shownAddress_;
};

}  // namespace server
