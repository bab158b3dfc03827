/*
 * Builds a CLI11 check that reads the text as a double and compares it with one bound, which
 * AtLeast includes and Above excludes.
 */
#include "platform/app/FiniteNumber.h"

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

namespace platform {

FiniteNumber FiniteNumber::AtLeast(double least) {
    return FiniteNumber(least, true);
}

FiniteNumber FiniteNumber::Above(double bound) {
    return FiniteNumber(bound, false);
}

FiniteNumber::FiniteNumber(double bound, bool boundAllowed) {
    std::ostringstream wanted;
    wanted << "needs a number " << (boundAllowed ? "from " : "above ") << bound;
    func_ = [bound, boundAllowed, wanted = wanted.str()](std::string& text) {
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        const bool inRange = boundAllowed ? value >= bound : value > bound;
        // An empty text parses as 0 with nothing left over, so it needs its own test. "12x" stops
        // at the x, and "1e999" overflows to infinity, which isfinite refuses.
        if (text.empty() || *end != '\0' || !std::isfinite(value) || !inRange)
            return wanted + ", not '" + text + "'";
        return std::string();
    };
}

}  // namespace platform
