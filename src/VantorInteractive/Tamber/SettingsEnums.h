/*
 * Gives two settings enumerations fixed numbers and pairs each value with its spelled name,
 * through specialisations of the shared EnumNameTable that are usable at compile time.
 */
#pragma once
// Enumerations of the project settings.

#include <array>
#include <cstdint>

#include "VantorInteractive/Shared/EnumNames.h"

namespace VantorInteractive::Tamber::Settings {

// The numbers are written out, so reordering the enumerators does not change them.
enum class CampaignType : std::int32_t {
    LocalCampaign = 0,
    BrandCampaign = 1,
    CategoryCampaign = 2,
    UniversalCampaign = 3,
};

enum class Stage : std::int32_t { TESTING = 0, PRODUCTION = 1 };

}  // namespace VantorInteractive::Tamber::Settings

namespace VantorInteractive::Shared {

template <>
struct EnumNameTable<Tamber::Settings::CampaignType> {
    using C = Tamber::Settings::CampaignType;
    // The size is part of the type: a new enumerator needs a row here and a larger count.
    static constexpr std::array<EnumName<C>, 4> entries{{
        {C::LocalCampaign, "LocalCampaign"},
        {C::BrandCampaign, "BrandCampaign"},
        {C::CategoryCampaign, "CategoryCampaign"},
        {C::UniversalCampaign, "UniversalCampaign"},
    }};
};

template <>
struct EnumNameTable<Tamber::Settings::Stage> {
    using S = Tamber::Settings::Stage;
    static constexpr std::array<EnumName<S>, 2> entries{
        {{S::TESTING, "TESTING"}, {S::PRODUCTION, "PRODUCTION"}}};
};

}  // namespace VantorInteractive::Shared
