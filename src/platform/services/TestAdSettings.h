#pragma once
// How the test ad network behaves: how long its loads take, how often they fill, and how its
// full-screen ads close. Times are unscaled seconds, so a paused game (time scale 0) still
// sees its ads load and close.

#include "platform/services/AdSdkTypes.h"

namespace platform {

struct TestAdSettings {
    double loadDelay = 0.5;  // from a load call (or a rewarded reload) to its answer
    double fillRate = 1.0;   // chance that a load fills, 0…1, drawn from the engine's Random
    // A shown ad's close control appears this long after it came up.
    double closeControlDelay = 1.0;
    // A rewarded video closed sooner than this earns nothing.
    double minimumRewardedSeconds = 5.0;
    // When above 0, a shown ad closes itself after this long: headless nobody presses close.
    double autoCloseAfter = 0.0;
    // What a rewarded video shown without a placement name pays.
    AdPlacement rewardedPlacement{"DefaultRewardedVideo", "Coins", 1};

    // A copy with every number usable: a time that is negative or not finite becomes 0, the
    // fill rate is clamped to 0…1 (not finite: 0). Each change is logged.
    TestAdSettings Checked() const;
};

}  // namespace platform
