#pragma once
// Everything the device knows about one promoted game: its texts, its creatives' links by
// kind, and which link of each kind the next request uses.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace VantorInteractive::VantorAds {

struct AdData {
    std::int32_t project = 0;
    // Reply order; absent (not empty) when the server sent none for the game.
    std::optional<std::vector<std::string>> promoMessage;
    std::string name;
    // Empty when the game has no icon record (or its last one had no link).
    std::string iconFileLink;
    std::int32_t interstitialFileCounter = 0;
    std::vector<std::string> interstitialFileLink;
    std::int32_t videoFileCounter = 0;
    std::vector<std::string> videoFileLink;
    std::int32_t interstitialVideoCounter = 0;
    std::vector<std::string> interstitialVideoLink;
    std::string downloadLink;

    bool operator==(const AdData&) const = default;
};

}  // namespace VantorInteractive::VantorAds
