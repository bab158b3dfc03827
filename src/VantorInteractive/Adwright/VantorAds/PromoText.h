#pragma once
// One promo message of the project-list reply: the text shown under a promoted game's name.

#include <cstdint>
#include <string>
#include <tuple>

#include "platform/io/Json.h"

namespace VantorInteractive::VantorAds {

struct PromoText {
    std::int32_t Project = 0;
    std::string PromoMessage;

    static constexpr auto Fields() {
        using T = PromoText;
        return std::tuple{platform::Field("Project", &T::Project),
                          platform::Field("PromoMessage", &T::PromoMessage)};
    }
};

}  // namespace VantorInteractive::VantorAds
