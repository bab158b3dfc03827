#pragma once
// Inflates a gzip request body with a ceiling on what it may grow to: a few kilobytes of
// compressed zeros can stand for gigabytes, so the output is counted as it is produced and
// inflating stops at the ceiling instead of after it.

#include <cstddef>
#include <string>
#include <string_view>

namespace server {

class GzipBody {
public:
    enum class Outcome { Inflated, TooLarge, Corrupt };
    struct Result {
        Outcome outcome = Outcome::Corrupt;
        std::string bytes;  // the inflated body when Inflated
    };

    // One gzip member, whole, and nothing after it.
    static Result Inflate(std::string_view compressed, std::size_t maxBytes);
};

}  // namespace server
