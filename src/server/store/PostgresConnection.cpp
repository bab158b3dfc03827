/*
 * Runs SQL over one libpq connection, opened in the constructor and closed in the destructor. Run
 * carries every statement here except ROLLBACK: it turns the parameters into C strings, sends them
 * with the text, checks the status and converts the result cell by cell into SqlRow values. Begin,
 * Commit and Execute go through it, so a failure in them becomes a StoreError built by Fail.
 * Rollback calls libpq directly because it may not throw. A failed statement leaves the connection
 * open, and the owner asks Healthy whether it can still be used.
 */
#include "server/store/PostgresConnection.h"

#include <libpq-fe.h>

#include <array>
#include <charconv>
#include <memory>
#include <optional>

#include "server/store/Store.h"
#include "server/store/StoreAddress.h"

namespace server {
namespace {

// Type ids of the columns this store reads (pg_type.oid; fixed since the first release).
constexpr Oid kInt8 = 20;
constexpr Oid kInt2 = 21;
constexpr Oid kInt4 = 23;
constexpr Oid kFloat4 = 700;
constexpr Oid kFloat8 = 701;

struct ResultClear {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultClear>;

// A null message gives an empty text, which Fail takes as no reason given. libpq ends its messages
// with a newline that would otherwise split the one-line error.
std::string Trimmed(const char* message) {
    std::string text = message != nullptr ? message : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

// The parameters as libpq's C strings: text for everything, NULL as a null pointer.
class TextParams {
public:
    explicit TextParams(std::span<const SqlParam> params) {
        // All texts are finished before a pointer is taken: a vector that grew later would move
        // its strings, and short ones keep their characters inside the object, so earlier pointers
        // would dangle.
        texts_.reserve(params.size());
        for (const SqlParam& param : params) texts_.push_back(Text(param));
        for (const std::optional<std::string>& text : texts_) {
            pointers_.push_back(text ? text->c_str() : nullptr);
        }
    }
    int Count() const { return static_cast<int>(pointers_.size()); }
    const char* const* Values() const { return pointers_.data(); }

private:
    static std::optional<std::string> Text(const SqlParam& param) {
        if (const auto* whole = std::get_if<std::int64_t>(&param)) return std::to_string(*whole);
        if (const auto* number = std::get_if<double>(&param)) {
            // Shortest text that reads back as the same double.
            std::array<char, 32> buffer{};
            auto [end, error] =
                std::to_chars(buffer.data(), buffer.data() + buffer.size(), *number);
            return std::string(buffer.data(), end);
        }
        if (const auto* text = std::get_if<std::string_view>(&param)) return std::string(*text);
        return std::nullopt;
    }

    std::vector<std::optional<std::string>> texts_;
    std::vector<const char*> pointers_;
};

// The whole cell has to be used up: read as an integer, "12.5" stops at the point and throws
// instead of giving 12. An empty or out-of-range text throws too.
template <typename T>
T Parsed(const char* text, int length, std::string_view sql) {
    T value{};
    auto [end, error] = std::from_chars(text, text + length, value);
    if (error != std::errc{} || end != text + length) {
        throw StoreError("postgresql: \"" + std::string(sql) + "\" returned \"" +
                         std::string(text, static_cast<std::size_t>(length)) +
                         "\" where a number was expected");
    }
    return value;
}

SqlCell ReadCell(const PGresult* result, int row, int column, std::string_view sql) {
    // Asked first, because libpq returns an empty string for NULL and the two would look alike.
    if (PQgetisnull(result, row, column) != 0) return std::monostate{};
    const char* text = PQgetvalue(result, row, column);
    int length = PQgetlength(result, row, column);
    switch (PQftype(result, column)) {
        case kInt2:
        case kInt4:
        case kInt8:
            return Parsed<std::int64_t>(text, length, sql);
        case kFloat4:
        case kFloat8:
            return Parsed<double>(text, length, sql);
        // Any other type stays text, numeric included, so SqlRow's number getters refuse such a
        // column.
        default:
            return std::string(text, static_cast<std::size_t>(length));
    }
}

}  // namespace

PostgresConnection::PostgresConnection(const std::string& url, const std::string& shownAddress)
    : shownAddress_(shownAddress) {
    // Defaults first, the address after them: what the address sets itself wins.
    std::string timeout = std::to_string(kConnectTimeoutSeconds);
    const std::array<const char*, 5> keys = {"connect_timeout", "client_encoding",
                                             "application_name", "dbname", nullptr};
    const std::array<const char*, 5> values = {timeout.c_str(), "UTF8", "kit-server", url.c_str(),
                                               nullptr};
    // With expand_dbname set, libpq reads the URI in dbname as a full connection string; one
    // carrying connect_timeout=3 replaces the 10 given before it.
    connection_ = PQconnectdbParams(keys.data(), values.data(), /*expand_dbname=*/1);
    if (connection_ == nullptr) throw StoreError("postgresql: out of memory connecting");
    if (PQstatus(connection_) != CONNECTION_OK) {
        // libpq quotes the part of a URI it cannot read, which may be the password.
        std::string why = StoreAddress::WithoutSecrets(Trimmed(PQerrorMessage(connection_)), url);
        // The message is copied out before this call frees it with the connection. The destructor
        // does not run for a constructor that throws, so the handle is closed here.
        PQfinish(connection_);
        throw StoreError("postgresql: cannot connect to " + shownAddress_ + ": " + why);
    }
    // Notices ("relation already exists, skipping") are for an interactive user; the store's
    // own errors carry what matters.
    PQsetNoticeProcessor(
        connection_, [](void*, const char*) {}, nullptr);
}

PostgresConnection::~PostgresConnection() {
    PQfinish(connection_);
}

bool PostgresConnection::Healthy() const {
    // This is libpq's last known state; nothing is sent, so a connection the server ended still
    // looks healthy until a statement fails on it.
    return PQstatus(connection_) == CONNECTION_OK;
}

void PostgresConnection::Begin(Transaction kind) {
    if (kind == Transaction::Read) {
        // One snapshot for every statement of the transaction.
        Execute("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
        return;
    }
    Execute("BEGIN");
    if (kind == Transaction::Append) return;
    try {
        // Held to the end of the transaction, by this connection of any process: the step of
        // a migration or an import that waits for it then sees what the holder committed.
        std::array<SqlParam, 1> lock = {std::int64_t{kWriterLock}};
        Run("SELECT pg_advisory_xact_lock($1::bigint)", lock);
    } catch (...) {
        // The caller's ScopedTransaction does not exist yet when Begin throws, so its destructor
        // cannot undo the BEGIN above.
        Rollback();
        throw;
    }
}

void PostgresConnection::Commit() {
    Execute("COMMIT");
}

void PostgresConnection::Rollback() noexcept {
    if (PQtransactionStatus(connection_) == PQTRANS_IDLE) return;
    // On a broken connection the state is unknown rather than idle; PQexec then fails, and PQclear
    // accepts the null result it may return.
    PQclear(PQexec(connection_, "ROLLBACK"));
}

std::vector<SqlRow> PostgresConnection::Run(std::string_view sql,
                                            std::span<const SqlParam> params) {
    std::string statement(sql);
    TextParams texts(params);
    Result result(PQexecParams(connection_, statement.c_str(), texts.Count(), nullptr,
                               texts.Values(), nullptr, nullptr, /*resultFormat=*/0));
    // A null result counts as PGRES_FATAL_ERROR here, so it ends in Fail like a refused statement.
    ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) Fail(sql, result.get());
    std::vector<SqlRow> rows;
    int columns = PQnfields(result.get());
    for (int row = 0; row < PQntuples(result.get()); ++row) {
        std::vector<SqlCell> cells;
        cells.reserve(static_cast<std::size_t>(columns));
        for (int column = 0; column < columns; ++column) {
            cells.push_back(ReadCell(result.get(), row, column, sql));
        }
        rows.emplace_back(std::move(cells));
    }
    return rows;
}

void PostgresConnection::Execute(std::string_view sql) {
    Run(sql, {});
}

void PostgresConnection::Fail(std::string_view sql, PGresult* result) const {
    std::string why = Trimmed(result != nullptr ? PQresultErrorMessage(result) : nullptr);
    // A null result has no message of its own; the reason is then on the connection.
    if (why.empty()) why = Trimmed(PQerrorMessage(connection_));
    throw StoreError("postgresql (" + shownAddress_ + "): \"" + std::string(sql) +
                     "\" failed: " + why);
}

}  // namespace server
