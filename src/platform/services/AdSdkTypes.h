#pragma once
// Types of the ad-mediation SDK's interface: the banner sizes it can load and where on the
// screen it places a banner, the error a failed load reports, and the placement a rewarded
// video pays out for.

#include <cstdint>
#include <string>

namespace platform {

enum class AdBannerSize : std::int32_t { BANNER = 0, LARGE = 1, RECTANGLE = 2, SMART = 3 };

// The SDK's numbers; 0 is no position (what an empty server record carries).
enum class AdBannerPosition : std::int32_t { TOP = 1, BOTTOM = 2 };

struct AdBannerDimensions {
    int width;   // density-independent pixels; 0 means the full screen width
    int height;  // density-independent pixels
};

// A smart banner spans the screen width at the standard banner's height.
constexpr AdBannerDimensions DimensionsOf(AdBannerSize size) {
    switch (size) {
        case AdBannerSize::BANNER:
            return {320, 50};
        case AdBannerSize::LARGE:
            return {320, 90};
        case AdBannerSize::RECTANGLE:
            return {300, 250};
        case AdBannerSize::SMART:
            return {0, 50};
    }
    return {0, 50};
}

// Why a load failed; `description` is the text the SDK shows in its logs.
struct AdError {
    int code = 0;
    std::string description;
};

// What a rewarded video pays: the placement it was shown for and its reward.
struct AdPlacement {
    std::string name;
    std::string rewardName;
    int rewardAmount = 0;

    bool operator==(const AdPlacement&) const = default;
};

}  // namespace platform
