#pragma once
// One reward a level pays, looked up by the share of time left.

#include <vector>

#include "VantorInteractive/Tamber/GenericEnums.h"
#include "gameplay/RewardInfo.h"

struct RewardData {
    VantorInteractive::Tamber::Generic::CurrencyTypes RewardType =
        VantorInteractive::Tamber::Generic::CurrencyTypes::Coins;
    // Checked in order; the last matching row wins.
    std::vector<RewardInfo> RewardConditions;
};
