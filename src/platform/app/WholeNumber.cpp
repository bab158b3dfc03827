/*
 * Builds a CLI11 transform that parses the whole text as a decimal integer, checks its range and
 * writes the number back in its shortest form.
 */
#include "platform/app/WholeNumber.h"

#include <cassert>
#include <charconv>
#include <string>

namespace platform {

WholeNumber::WholeNumber(std::int64_t least, std::int64_t most) {
    assert(least <= most && "a whole number's range runs upward");
    const std::string wanted =
        "needs a whole number from " + std::to_string(least) + " to " + std::to_string(most);
    func_ = [least, most, wanted](std::string& text) {
        std::int64_t value = 0;
        const char* last = text.data() + text.size();
        auto [end, error] = std::from_chars(text.data(), last, value);
        // "12x" stops before the end, "+5" does not parse, and a number too long for 64 bits sets
        // the error instead of wrapping.
        if (error != std::errc() || end != last || value < least || value > most)
            return wanted + ", not '" + text + "'";
        text = std::to_string(value);
        return std::string();
    };
}

}  // namespace platform
