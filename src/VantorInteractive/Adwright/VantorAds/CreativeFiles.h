#pragma once
// Which creatives of a game one request of a format needs, in order, and the per-game counters
// that pick among a game's links of a kind:
//
//     icon, banner           the icon
//     interstitial, native   the next interstitial image, the icon
//     video                  the next video
//     interstitial video     the next interstitial video, the next interstitial image, the icon
//     native video           the next interstitial video, the icon
//
// A counter is advanced before it is read and wraps at its list's end, so a game with several
// links starts at its second. The counters belong to the game, not the format: interstitial,
// native and interstitial video share the image counter.
//
// A game that lacks a needed link (no icon, an empty list of the kind, an empty entry) cannot
// fill the format this time; the caller warns and leaves the format not ready rather than
// reading past a list's end. The counters are advanced all the same, as for a complete game.

#include <optional>
#include <string>
#include <vector>

#include "VantorInteractive/Adwright/VantorAds/AdData.h"
#include "VantorInteractive/Shared/Enums.h"

namespace VantorInteractive::VantorAds {

class CreativeFiles {
public:
    struct Selection {
        std::vector<std::string> links;  // every file of the request, in order
        std::string missing;             // which link the game lacks, when it lacks one
    };

    // Advances `game`'s counters for one request of `adType` and names its files. A format
    // without creatives gives no links and nothing missing.
    static Selection Next(AdData& game, Shared::AdTypes adType);

    // Adds one to a counter over a list of `count` links, back to 0 at the end.
    static void Advance(std::int32_t& counter, std::size_t count);
};

}  // namespace VantorInteractive::VantorAds
