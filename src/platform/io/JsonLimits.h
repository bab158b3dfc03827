#pragma once
// How long and how deeply nested a JSON text the program reads may be.
//
// The parser takes any depth, but copying or printing the value it builds recurses once per
// level, so 200 KB of nested brackets (100,000 levels) overflows the stack after it parsed.
// Text is therefore measured before the parser sees it: its length, then its depth by a scan
// of the brackets outside strings, which agrees with the parser on every text the parser
// accepts and is never lower than the depth it would reach before failing on one it rejects.
//
// The game's records and the kit server's replies are a few levels deep and a few KB long;
// the bounds leave them ample room.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class JsonLimits {
public:
    // Arrays and objects inside one another: "[]" is one level, "[{}]" two.
    static constexpr std::size_t kMaxDepth = 64;
    static constexpr std::size_t kMaxBytes = std::size_t{4} << 20;  // 4 MiB

    // Empty when the text is within both bounds; otherwise what is wrong with it, worded to
    // follow "the text" ("is nested deeper than 64 levels (at byte 65)").
    static std::string Check(std::string_view text);
};

}  // namespace platform
