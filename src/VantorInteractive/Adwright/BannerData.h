#pragma once
// The banner values and ad timer the kit's server sends for one store platform.

#include <cstdint>
#include <string>
#include <tuple>

#include "platform/io/Json.h"

namespace VantorInteractive::Adwright {

struct BannerData {
    std::string Platform;             // "Google", "Apple" or "Amazon"
    std::int32_t BannerSize = 0;      // a BannerSizes value
    std::int32_t BannerPosition = 0;  // 1 top, 2 bottom
    float AdTimer = 0.0f;             // seconds between interstitials

    bool operator==(const BannerData&) const = default;

    static constexpr auto Fields() {
        return std::tuple{platform::Field("Platform", &BannerData::Platform),
                          platform::Field("BannerSize", &BannerData::BannerSize),
                          platform::Field("BannerPosition", &BannerData::BannerPosition),
                          platform::Field("AdTimer", &BannerData::AdTimer)};
    }
};

}  // namespace VantorInteractive::Adwright
