/*
 * Turns one day's progression counts per level into a plain text table, with numbered levels in
 * counting order. Formatting sorts a copy, sizes the first column by its longest level and then
 * writes the rows. The date helpers share the YYYY-MM-DD form, but the table prints its day as
 * given, without checking it.
 */
#include "server/http/ProgressionReport.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace server {
namespace {

// False for empty text, so a true result also promises at least one digit.
bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Digits without leading zeros compare by length first, then as text: any length, no
// overflow. "007" and "7" are the same level to a reader, so zeros are set aside first.
std::string_view WithoutLeadingZeros(std::string_view digits) {
    // For all zeros the last one is kept: "000" becomes "0". The text must not be empty.
    std::size_t first = digits.find_first_not_of('0');
    return first == std::string_view::npos ? digits.substr(digits.size() - 1)
                                           : digits.substr(first);
}

// Numbers come before other text, so the order is "2", "007", "7", "10", "boss".
bool LevelBefore(const ProgressionCount& a, const ProgressionCount& b) {
    const bool aNumber = AllDigits(a.level);
    const bool bNumber = AllDigits(b.level);
    if (aNumber != bNumber) return aNumber;
    if (!aNumber) return a.level < b.level;
    std::string_view x = WithoutLeadingZeros(a.level);
    std::string_view y = WithoutLeadingZeros(b.level);
    if (x.size() != y.size()) return x.size() < y.size();
    if (x != y) return x < y;
    // Equal numbers fall back to plain text, which gives "007" and "7" a fixed order.
    return a.level < b.level;
}

std::string Padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

}  // namespace

bool ProgressionReport::IsDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !AllDigits(text.substr(0, 4)) ||
        !AllDigits(text.substr(5, 2)) || !AllDigits(text.substr(8, 2))) {
        return false;
    }
    std::tm day{};
    // The digit checks above keep stoi from throwing.
    day.tm_year = std::stoi(std::string(text.substr(0, 4))) - 1900;
    day.tm_mon = std::stoi(std::string(text.substr(5, 2))) - 1;
    day.tm_mday = std::stoi(std::string(text.substr(8, 2)));
    const int month = day.tm_mon;
    const int date = day.tm_mday;
    if (month < 0 || month > 11 || date < 1) return false;
    day.tm_hour = 12;
    ::timegm(&day);
    // timegm rewrites an impossible date as a real one: 2023-02-30 becomes 2 March, so the month
    // and day no longer match what was given.
    return day.tm_mon == month && day.tm_mday == date;
}

std::string ProgressionReport::Today() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    std::array<char, 16> text{};
    std::strftime(text.data(), text.size(), "%Y-%m-%d", &utc);
    return text.data();
}

std::vector<ProgressionCount> ProgressionReport::InLevelOrder(
    std::vector<ProgressionCount> counts) {
    // Stable, so entries with the same level keep the order they came in.
    std::stable_sort(counts.begin(), counts.end(), LevelBefore);
    return counts;
}

std::string ProgressionReport::Format(std::string_view day,
                                      const std::vector<ProgressionCount>& counts) {
    std::size_t width = 5;  // "level"
    for (const ProgressionCount& count : counts) width = std::max(width, count.level.size());
    std::string text = "kit-server: progression events on " + std::string(day) + " (UTC)\n";
    text += Padded("level", width) + "  starts  completes  fails\n";
    for (const ProgressionCount& count : InLevelOrder(counts)) {
        // 6 and 9 are the widths of the headings "starts" and "completes"; a longer number is not
        // cut and pushes the rest of its row to the right.
        text += Padded(count.level, width) + "  " + Padded(std::to_string(count.starts), 6) + "  " +
                Padded(std::to_string(count.completes), 9) + "  " + std::to_string(count.fails) +
                "\n";
    }
    if (counts.empty()) text += "(none)\n";
    return text;
}

}  // namespace server
