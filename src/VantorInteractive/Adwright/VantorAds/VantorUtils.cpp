/*
 * Draws random rating figures and turns a count into its short label.
 */
#include "VantorInteractive/Adwright/VantorAds/VantorUtils.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Random.h"

namespace VantorInteractive::VantorAds {

float VantorUtils::GetAppRatingFill() {
    return platform::Random::Range(kRatingFillMin, kRatingFillMax);
}

std::string VantorUtils::GetAppRatingValue() {
    return FormatRatingValue(platform::Random::Range(kRatingCountMin, kRatingCountEnd));
}

std::string VantorUtils::FormatRatingValue(std::int32_t count) {
    double thousands = static_cast<double>(count) / 1000.0;
    // Cuts before printing because %.1f rounds: 99999 becomes 99.999, then 999, then 99.9, where
    // printing directly would give 100.0.
    thousands = std::trunc(thousands * 10.0) / 10.0;
    char text[48];
    std::snprintf(text, sizeof text, "(%.1fK)", thousands);
    return text;
}

}  // namespace VantorInteractive::VantorAds
