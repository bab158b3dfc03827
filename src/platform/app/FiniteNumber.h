#pragma once
// An option's value that must be a finite number from a bound on (AtLeast) or above it (Above).
//
// CLI11's Range lets "nan" through, since no comparison with it fails, and its messages print
// the open end of the range as a 309-digit number. Use it as a check.

#include <CLI/CLI.hpp>

namespace platform {

class FiniteNumber : public CLI::Validator {
public:
    static FiniteNumber AtLeast(double least);
    static FiniteNumber Above(double bound);

private:
    FiniteNumber(double bound, bool boundAllowed);
};

}  // namespace platform
