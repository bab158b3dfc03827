#pragma once
// `kit-server --report`: one day's progression events, per level. For each first progression
// (a level number, or a scene name for the scene events) the starts, completes and fails, in
// level order: numeric levels by value, then the others by text.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "server/store/Records.h"

namespace server {

class ProgressionReport {
public:
    // Whether the text is a real date written YYYY-MM-DD.
    static bool IsDate(std::string_view text);
    // Today in UTC, YYYY-MM-DD.
    static std::string Today();
    // The counts put in level order (see above).
    static std::vector<ProgressionCount> InLevelOrder(std::vector<ProgressionCount> counts);
    // The report's text: a title line, a header line, one line per level.
    static std::string Format(std::string_view day, const std::vector<ProgressionCount>& counts);
};

}  // namespace server
