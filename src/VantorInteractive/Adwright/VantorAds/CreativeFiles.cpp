/*
 * Turns one request of an ad format into the list of links it needs from a game. Next advances the
 * game's counters, then collects links through a LinkList, which carries on past a gap and
 * remembers the first one by name. Callers have to test `missing` before using `links`, because a
 * gap is still held there as an empty string.
 */
#include "VantorInteractive/Adwright/VantorAds/CreativeFiles.h"

namespace VantorInteractive::VantorAds {

using Shared::AdTypes;

namespace {

// Collects links, remembering the first that is not there.
class LinkList {
public:
    void Add(const std::string& link, const char* what) {
        // Only the first gap is named: with neither image nor icon, `missing` stays "interstitial
        // image". The empty link is pushed all the same, so the links keep their order and number.
        if (link.empty() && selection_.missing.empty()) selection_.missing = what;
        selection_.links.push_back(link);
    }
    void AddAt(const std::vector<std::string>& links, std::int32_t counter, const char* what) {
        // A counter out of range, or an empty list where not even 0 is valid, is passed on as an
        // empty link, which Add records as a gap.
        const bool inside = counter >= 0 && static_cast<std::size_t>(counter) < links.size();
        Add(inside ? links[static_cast<std::size_t>(counter)] : std::string(), what);
    }
    CreativeFiles::Selection Take() { return std::move(selection_); }

private:
    CreativeFiles::Selection selection_;
};

}  // namespace

void CreativeFiles::Advance(std::int32_t& counter, std::size_t count) {
    ++counter;
    // With three links the counter goes 0, 1, 2, 0. An empty list leaves it at 0.
    if (counter < 0 || static_cast<std::size_t>(counter) >= count) counter = 0;
}

CreativeFiles::Selection CreativeFiles::Next(AdData& game, AdTypes adType) {
    LinkList files;
    switch (adType) {
        case AdTypes::ICON:
        case AdTypes::BANNER:
            files.Add(game.iconFileLink, "icon");
            break;
        case AdTypes::INTERSTITIAL:
        case AdTypes::NATIVE:
            Advance(game.interstitialFileCounter, game.interstitialFileLink.size());
            files.AddAt(game.interstitialFileLink, game.interstitialFileCounter,
                        "interstitial image");
            files.Add(game.iconFileLink, "icon");
            break;
        case AdTypes::VIDEO:
            Advance(game.videoFileCounter, game.videoFileLink.size());
            files.AddAt(game.videoFileLink, game.videoFileCounter, "video");
            break;
        case AdTypes::INTERSTITIALVIDEO:
            Advance(game.interstitialVideoCounter, game.interstitialVideoLink.size());
            Advance(game.interstitialFileCounter, game.interstitialFileLink.size());
            files.AddAt(game.interstitialVideoLink, game.interstitialVideoCounter,
                        "interstitial video");
            files.AddAt(game.interstitialFileLink, game.interstitialFileCounter,
                        "interstitial image");
            files.Add(game.iconFileLink, "icon");
            break;
        case AdTypes::NATIVEVIDEO:
            Advance(game.interstitialVideoCounter, game.interstitialVideoLink.size());
            files.AddAt(game.interstitialVideoLink, game.interstitialVideoCounter,
                        "interstitial video");
            files.Add(game.iconFileLink, "icon");
            break;
        default:
            break;
    }
    return files.Take();
}

}  // namespace VantorInteractive::VantorAds
