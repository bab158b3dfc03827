#pragma once
// Where the region lookup put the device: in the European Economic Area, outside it, or not
// known (the lookup failed or has not answered yet).

#include <array>
#include <cstdint>

#include "VantorInteractive/Shared/EnumNames.h"

namespace VantorInteractive::Adwright {

enum class EEARegionStatus : std::int32_t { Unknown = 0, InEEA = 1, NotInEEA = 2 };

}  // namespace VantorInteractive::Adwright

namespace VantorInteractive::Shared {

template <>
struct EnumNameTable<Adwright::EEARegionStatus> {
    using R = Adwright::EEARegionStatus;
    static constexpr std::array<EnumName<R>, 3> entries{
        {{R::Unknown, "Unknown"}, {R::InEEA, "InEEA"}, {R::NotInEEA, "NotInEEA"}}};
};

}  // namespace VantorInteractive::Shared
