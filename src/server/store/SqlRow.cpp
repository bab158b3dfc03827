/*
 * Gives typed access to the cells of one result row. The getters go through Cell, which checks the
 * column, and then test which type the cell holds, so a mismatch becomes a StoreError naming the
 * column, counted from 0. Text is not parsed into numbers, nor are numbers turned into text.
 */
#include "server/store/SqlRow.h"

#include <limits>

#include "server/store/Store.h"

namespace server {
namespace {

std::string Where(std::size_t column) {
    return "column " + std::to_string(column) + " of a row";
}

}  // namespace

const SqlCell& SqlRow::Cell(std::size_t column) const {
    if (column >= cells_.size()) {
        throw StoreError(Where(column) + " with " + std::to_string(cells_.size()) +
                         " columns was read");
    }
    return cells_[column];
}

bool SqlRow::IsNull(std::size_t column) const {
    return std::holds_alternative<std::monostate>(Cell(column));
}

std::int64_t SqlRow::Int64(std::size_t column) const {
    const auto* value = std::get_if<std::int64_t>(&Cell(column));
    if (value == nullptr) throw StoreError(Where(column) + " is not an integer");
    return *value;
}

std::int32_t SqlRow::Int(std::size_t column) const {
    std::int64_t value = Int64(column);
    // The 64-bit value is compared before the cast: 2147483648 is refused instead of turning into
    // -2147483648.
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        throw StoreError(Where(column) + " holds " + std::to_string(value) +
                         ", outside the 32-bit range");
    }
    return static_cast<std::int32_t>(value);
}

double SqlRow::Double(std::size_t column) const {
    const SqlCell& cell = Cell(column);
    // SQLite keeps a whole-number REAL it was given as an integer when asked for one.
    if (const auto* whole = std::get_if<std::int64_t>(&cell)) return static_cast<double>(*whole);
    const auto* value = std::get_if<double>(&cell);
    if (value == nullptr) throw StoreError(Where(column) + " is not a number");
    return *value;
}

// The reference points into this row and must not be used after the row is gone.
const std::string& SqlRow::Text(std::size_t column) const {
    const auto* value = std::get_if<std::string>(&Cell(column));
    if (value == nullptr) throw StoreError(Where(column) + " is not a text");
    return *value;
}

std::optional<bool> SqlRow::OptionalBool(std::size_t column) const {
    // NULL is sorted out first, since Int64 throws on it; any number but 0 means true.
    if (IsNull(column)) return std::nullopt;
    return Int64(column) != 0;
}

std::optional<std::int32_t> SqlRow::OptionalInt(std::size_t column) const {
    if (IsNull(column)) return std::nullopt;
    return Int(column);
}

}  // namespace server
