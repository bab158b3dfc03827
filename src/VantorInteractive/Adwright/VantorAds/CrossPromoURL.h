#pragma once
// One creative of one promoted game, as the creative-links reply lists it. `FileLink` is
// relative to the server's creatives folder and names the cache file on the device too, so it
// must pass CreativeLink before it becomes a path.

#include <cstdint>
#include <string>
#include <tuple>

#include "platform/io/Json.h"

namespace VantorInteractive::VantorAds {

struct CrossPromoURL {
    std::string Name;
    std::int32_t Project = 0;
    // An AdTypes value: 1 icon image, 2 interstitial image, 4 video, 7 interstitial video.
    std::int32_t AdType = 0;
    std::string FileLink;
    // The store page a click on the ad opens.
    std::string DownloadLink;

    static constexpr auto Fields() {
        using T = CrossPromoURL;
        using platform::Field;
        return std::tuple{Field("Name", &T::Name), Field("Project", &T::Project),
                          Field("AdType", &T::AdType), Field("FileLink", &T::FileLink),
                          Field("DownloadLink", &T::DownloadLink)};
    }
};

}  // namespace VantorInteractive::VantorAds
