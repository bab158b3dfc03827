/*
 * Replaces unusable numbers in a copy of the ad settings and logs every replacement, leaving the
 * object it was called on as it was.
 */
#include "platform/services/TestAdSettings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"

namespace platform {
namespace {

void CheckTime(double& seconds, const char* name) {
    if (std::isfinite(seconds) && seconds >= 0.0) return;
    Log::Warning(std::string("Test ad settings: ") + name + " " + std::to_string(seconds) +
                 " is no time; 0 is used");
    seconds = 0.0;
}

void CheckRate(double& rate) {
    // NaN and infinities become 0 before the clamp, and since NaN never equals itself the test
    // below still reports it. A rate of 1.5 becomes 1, one of -0.2 becomes 0.
    const double checked = std::isfinite(rate) ? std::clamp(rate, 0.0, 1.0) : 0.0;
    if (checked == rate) return;
    Log::Warning("Test ad settings: fill rate " + std::to_string(rate) + " is outside 0…1; " +
                 std::to_string(checked) + " is used");
    rate = checked;
}

}  // namespace

TestAdSettings TestAdSettings::Checked() const {
    TestAdSettings checked = *this;
    CheckTime(checked.loadDelay, "load delay");
    CheckRate(checked.fillRate);
    CheckTime(checked.closeControlDelay, "close control delay");
    CheckTime(checked.minimumRewardedSeconds, "minimum rewarded time");
    CheckTime(checked.autoCloseAfter, "auto-close time");
    return checked;
}

}  // namespace platform
