#pragma once
// One database connection, checked out for one store call: what SqlStore needs of a backend.
//
// Values always travel as bound parameters ($1, $2, … in the statement text, in both
// backends); a statement's text is a constant of the program, never built from data.

#include <span>
#include <string_view>
#include <vector>

#include "server/store/SqlRow.h"

namespace server {

class SqlSession {
public:
    enum class Transaction {
        Read,   // one consistent snapshot for several statements
        Write,  // the database's single writer: imports and migrations queue on it
        // Adds rows that do not depend on what else is stored (analytics events): it need not
        // queue behind imports on PostgreSQL; SQLite has one writer either way.
        Append,
    };

    virtual ~SqlSession() = default;

    virtual void Begin(Transaction kind) = 0;
    virtual void Commit() = 0;
    // Ends a transaction that failed; never throws (it runs while an error is on its way out).
    virtual void Rollback() noexcept = 0;

    // A statement the program runs many times; the backend may keep it prepared.
    virtual std::vector<SqlRow> Run(std::string_view sql, std::span<const SqlParam> params) = 0;
    // A statement without values that runs once (schema changes), not kept prepared.
    virtual void Execute(std::string_view sql) = 0;
};

}  // namespace server
