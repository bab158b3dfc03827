#pragma once
// Where the store lives, as the --db option gives it:
//
//   sqlite:PATH                 an SQLite file (created when missing)
//   postgresql://…, postgres://…  a PostgreSQL database, in libpq's URI form
//
// A PostgreSQL address may hold a password (in its user-info or a password= parameter).
// Errors and logs name an address only through Redacted(), which drops both.

#include <memory>
#include <string>
#include <string_view>

#include "server/store/Store.h"

namespace server {

class StoreAddress {
public:
    enum class Kind { Sqlite, Postgres };

    // Throws StoreError naming the accepted forms when `address` is none of them.
    static StoreAddress Parse(std::string_view address);

    // The address without user-info, query or fragment, fit for an error or a log line;
    // an unrecognised text that could hold a secret is not shown at all.
    static std::string Redacted(std::string_view address);

    // `text` with every secret of `address` (its password, as written and percent-decoded)
    // replaced by "***": for messages of a library that was given the whole address.
    static std::string WithoutSecrets(std::string text, std::string_view address);

    Kind kind() const { return kind_; }
    // The SQLite file's path, or the whole PostgreSQL URI for libpq.
    const std::string& target() const { return target_; }

private:
    StoreAddress(Kind kind, std::string target) : kind_(kind), target_(std::move(target)) {}

    Kind kind_;
    std::string target_;
};

// Opens the store at `address` (not migrated: call Migrate()). Throws StoreError.
std::unique_ptr<Store> OpenStore(std::string_view address);

}  // namespace server
