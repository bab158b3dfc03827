#pragma once
// The banner sizes the settings and the kit's server name by number. 0 is no size (an empty
// server record) and reads as the smart banner.

#include <array>
#include <cstdint>

#include "VantorInteractive/Shared/EnumNames.h"

namespace VantorInteractive::Adwright {

enum class BannerSizes : std::int32_t { LARGE = 1, RECTANGLE = 2, BANNER = 3, SMART = 4 };

}  // namespace VantorInteractive::Adwright

namespace VantorInteractive::Shared {

template <>
struct EnumNameTable<Adwright::BannerSizes> {
    using B = Adwright::BannerSizes;
    static constexpr std::array<EnumName<B>, 4> entries{{{B::LARGE, "LARGE"},
                                                         {B::RECTANGLE, "RECTANGLE"},
                                                         {B::BANNER, "BANNER"},
                                                         {B::SMART, "SMART"}}};
};

}  // namespace VantorInteractive::Shared
