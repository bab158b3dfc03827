#pragma once
// One promoted game of the project-list reply. The server names the member "Id"; the reply is
// rewritten to "Project" before it is read (VantorAds::FetchProjectsMeta).

#include <cstdint>
#include <tuple>

#include "platform/io/Json.h"

namespace VantorInteractive::VantorAds {

struct CrossPromoId {
    std::int32_t Project = 0;

    static constexpr auto Fields() {
        return std::tuple{platform::Field("Project", &CrossPromoId::Project)};
    }
};

}  // namespace VantorInteractive::VantorAds
