/*
 * Checks which files an ad format needs from a game and in what order the game's images and videos
 * take turns. CreativeFiles::Next moves the counter of each list it uses, picks the link at the
 * new position and returns the links, or names the kind that is missing. The counters live in the
 * game's AdData, so one format's request changes what the next one gets. Advance is the step
 * behind this and is also tested alone.
 */
#include "VantorInteractive/Adwright/VantorAds/CreativeFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace VantorInteractive::VantorAds {
namespace {

using Shared::AdTypes;
using Links = std::vector<std::string>;

// Every counter is expected to start at 0 in a new game, and each link carries its index, so a
// result shows which position was taken.
AdData Game() {
    AdData game;
    game.project = 7;
    game.iconFileLink = "7/icon.png";
    game.interstitialFileLink = {"7/L0.jpg", "7/L1.jpg", "7/L2.jpg"};
    game.videoFileLink = {"7/video.mp4"};
    game.interstitialVideoLink = {"7/V0.webm", "7/V1.webm"};
    return game;
}

TEST(CreativeFilesTest, EachFormatNeedsItsFilesInOrder) {
    const struct {
        AdTypes format;
        Links files;
    } cases[] = {
        {AdTypes::ICON, {"7/icon.png"}},
        {AdTypes::BANNER, {"7/icon.png"}},
        {AdTypes::INTERSTITIAL, {"7/L1.jpg", "7/icon.png"}},
        {AdTypes::NATIVE, {"7/L1.jpg", "7/icon.png"}},
        {AdTypes::VIDEO, {"7/video.mp4"}},
        {AdTypes::INTERSTITIALVIDEO, {"7/V1.webm", "7/L1.jpg", "7/icon.png"}},
        {AdTypes::NATIVEVIDEO, {"7/V1.webm", "7/icon.png"}},
        {AdTypes::REWARDED, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.format));
        // A new game for each case, because Next moves the counters and would otherwise shift the
        // files of the cases after it.
        AdData game = Game();
        CreativeFiles::Selection selection = CreativeFiles::Next(game, c.format);
        EXPECT_EQ(selection.links, c.files);
        EXPECT_EQ(selection.missing, "");
    }
}

TEST(CreativeFilesTest, ImagesComeSecondFirstAndTheGamesCounterIsSharedByItsFormats) {
    AdData game = Game();
    Links seen;
    // The counter moves before the link is read: from 0 it goes to 1, 2, back to 0 and to 1 again,
    // which gives L1, L2, L0, L1.
    for (AdTypes format : {AdTypes::INTERSTITIAL, AdTypes::INTERSTITIAL, AdTypes::INTERSTITIAL,
                           AdTypes::INTERSTITIAL})
        seen.push_back(CreativeFiles::Next(game, format).links.front());
    EXPECT_EQ(seen, (Links{"7/L1.jpg", "7/L2.jpg", "7/L0.jpg", "7/L1.jpg"}));

    // A native and an interstitial video request in between take the next of the same images.
    EXPECT_EQ(CreativeFiles::Next(game, AdTypes::NATIVE).links.front(), "7/L2.jpg");
    // The image is the second link here, behind the video. This call moves both counters: images
    // from 2 to 0, videos from 0 to 1.
    EXPECT_EQ(CreativeFiles::Next(game, AdTypes::INTERSTITIALVIDEO).links[1], "7/L0.jpg");
    EXPECT_EQ(CreativeFiles::Next(game, AdTypes::INTERSTITIAL).links.front(), "7/L1.jpg");
    // Native video moves on from the video the interstitial video took, and not the images.
    EXPECT_EQ(CreativeFiles::Next(game, AdTypes::NATIVEVIDEO).links.front(), "7/V0.webm");
    // Seven image requests from 0 in a list of three end at 1, and two video requests in a list of
    // two end at 0. The plain video list was never used.
    EXPECT_EQ(game.interstitialFileCounter, 1);
    EXPECT_EQ(game.interstitialVideoCounter, 0);
    EXPECT_EQ(game.videoFileCounter, 0);
}

TEST(CreativeFilesTest, AGameWithOneVideoAlwaysUsesIt) {
    AdData game = Game();
    // With one entry the counter wraps from 0 straight back to 0.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(CreativeFiles::Next(game, AdTypes::VIDEO).links, (Links{"7/video.mp4"}));
}

TEST(CreativeFilesTest, AMissingLinkIsNamedInsteadOfReadPastTheEnd) {
    // Each case takes one kind of link away from a complete game. The lambdas capture nothing, so
    // they convert to the plain function pointer.
    const struct {
        const char* what;
        void (*strip)(AdData&);
        AdTypes format;
        const char* missing;
    } cases[] = {
        {"no icon", [](AdData& g) { g.iconFileLink.clear(); }, AdTypes::ICON, "icon"},
        {"no icon, native", [](AdData& g) { g.iconFileLink.clear(); }, AdTypes::NATIVE, "icon"},
        {"no images", [](AdData& g) { g.interstitialFileLink.clear(); }, AdTypes::INTERSTITIAL,
         "interstitial image"},
        {"interstitial video without images", [](AdData& g) { g.interstitialFileLink.clear(); },
         AdTypes::INTERSTITIALVIDEO, "interstitial image"},
        {"no videos", [](AdData& g) { g.videoFileLink.clear(); }, AdTypes::VIDEO, "video"},
        {"no interstitial videos", [](AdData& g) { g.interstitialVideoLink.clear(); },
         AdTypes::NATIVEVIDEO, "interstitial video"},
        {"an empty entry",
         [](AdData& g) {
             // The counter moves from 0 to 1 and lands on the empty entry, which counts as missing
             // even though the first one is filled.
             g.interstitialFileLink = {"7/L0.jpg", ""};
         },
         AdTypes::NATIVE, "interstitial image"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AdData game = Game();
        c.strip(game);
        EXPECT_EQ(CreativeFiles::Next(game, c.format).missing, c.missing);
    }
}

TEST(CreativeFilesTest, ACounterWrapsAtItsListsEnd) {
    // The last three rows are the edges: an empty list, a counter past the end and a negative one
    // all give 0.
    const struct {
        std::int32_t counter;
        std::size_t count;
        std::int32_t next;
    } cases[] = {{0, 3, 1}, {1, 3, 2}, {2, 3, 0}, {0, 1, 0}, {0, 0, 0}, {5, 3, 0}, {-4, 3, 0}};
    for (const auto& c : cases) {
        std::int32_t counter = c.counter;
        CreativeFiles::Advance(counter, c.count);
        EXPECT_EQ(counter, c.next) << c.counter << " of " << c.count;
    }
}

}  // namespace
}  // namespace VantorInteractive::VantorAds
