/*
 * Checks the scan that bounds JSON text before it is parsed. JsonLimits::Check returns an empty
 * string for accepted text and otherwise a message, so the table compares emptiness alone and the
 * second test pins the wording.
 */
#include "platform/io/JsonLimits.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

constexpr std::size_t kMax = JsonLimits::kMaxDepth;

std::string Open(std::size_t count) {
    return std::string(count, '[');
}

// The scan must count what the parser would nest and nothing else: a bracket inside a string
// is text, and only an unescaped quote ends a string.
TEST(JsonLimits, CountsOnlyBracketsOutsideStrings) {
    struct Case {
        std::string name;
        std::string text;
        bool withinLimit;
    };
    // Several rows only just discriminate. With a limit of 64, the mixed row opens 33 objects and
    // 32 arrays, 65 levels in all. Ten stray closers before 65 openers would give 55 if the count
    // could drop below zero. The unended string is accepted because its brackets are still text.
    const Case cases[] = {
        {"the limit exactly", Open(kMax) + std::string(kMax, ']'), true},
        {"one past it", Open(kMax + 1) + std::string(kMax + 1, ']'), false},
        {"objects and arrays alike", std::string(kMax / 2 + 1, '{') + Open(kMax / 2), false},
        {"brackets in a string", "[\"" + Open(100000) + "\"]", true},
        {"an escaped quote keeps the string open", "[\"\\\"" + Open(kMax) + "\"]", true},
        {"an escaped backslash does not", "[\"\\\\\"" + Open(kMax) + "]", false},
        {"levels closed before count again", "[[]]" + Open(kMax) + std::string(kMax, ']'), true},
        {"stray closers do not lower the count", std::string(10, ']') + Open(kMax + 1), false},
        {"a string that never ends", "[\"" + Open(kMax + 1), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonLimits::Check(c.text).empty(), c.withinLimit) << c.name;
    }
}

TEST(JsonLimits, SaysWhichBoundAndWhere) {
    // The space is byte 0 and the 65 brackets fill bytes 1 to 65, so the offset counts from zero
    // and names the first bracket too many.
    EXPECT_EQ(JsonLimits::Check(" " + Open(kMax + 1)),
              "is nested deeper than 64 levels (at byte 65)");
    std::string longText(JsonLimits::kMaxBytes + 1, ' ');
    EXPECT_EQ(JsonLimits::Check(longText), "is 4194305 bytes long, over the limit of 4194304");
    longText.pop_back();
    EXPECT_EQ(JsonLimits::Check(longText), "");
}

}  // namespace
}  // namespace platform
