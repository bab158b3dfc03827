#pragma once
// One row a query returned, as typed cells, and the values a statement is given.
//
// Both backends hand back the same cell types (NULL, 64-bit integer, double, text), so the
// queries are written once, in SqlStore, and a backend only moves values in and out.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace server {

// A value bound to $1, $2, …: NULL, an integer, a double or a text (borrowed for the call).
using SqlParam = std::variant<std::monostate, std::int64_t, double, std::string_view>;
using SqlCell = std::variant<std::monostate, std::int64_t, double, std::string>;

class SqlRow {
public:
    explicit SqlRow(std::vector<SqlCell> cells) : cells_(std::move(cells)) {}

    std::size_t Size() const { return cells_.size(); }
    bool IsNull(std::size_t column) const;
    // Each getter throws StoreError when the cell holds another type or is out of range, so
    // a schema the program does not expect is reported instead of read wrongly.
    std::int32_t Int(std::size_t column) const;
    std::int64_t Int64(std::size_t column) const;
    double Double(std::size_t column) const;
    const std::string& Text(std::size_t column) const;
    std::optional<bool> OptionalBool(std::size_t column) const;
    std::optional<std::int32_t> OptionalInt(std::size_t column) const;

private:
    const SqlCell& Cell(std::size_t column) const;

    std::vector<SqlCell> cells_;
};

}  // namespace server
