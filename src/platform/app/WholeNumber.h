#pragma once
// An option's value that must be a whole number, written in decimal, from `least` to `most`.
//
// CLI11's own reading of a number also takes hexadecimal and octal ("010" is eight) and, for a
// 64-bit value, saturates one that is too long; a player means plain decimal. The value is
// handed on without leading zeros, so CLI11's reading of it agrees. Use it as a transform.

#include <CLI/CLI.hpp>
#include <cstdint>

namespace platform {

class WholeNumber : public CLI::Validator {
public:
    WholeNumber(std::int64_t least, std::int64_t most);
};

}  // namespace platform
