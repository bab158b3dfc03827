// The ad lists, the request operations and the cache decisions of one VantorAds, with the ad
// data set by hand and the creatives already in the cache, so no request leaves the machine
// (where one does, the kit server's address is a closed loopback port).

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "VantorAdsFixture.h"
#include "VantorInteractive/Adwright/VantorAds/VantorUtils.h"
#include "VantorInteractive/Tamber/TMBServerSettings.h"
#include "platform/net/HttpClient.h"

namespace VantorInteractive::VantorAds::test {
namespace {

using Shared::AdTypes;
using Ids = std::vector<std::int32_t>;

class VantorAdsRotationTest : public VantorAdsTest {
protected:
    void SetUp() override {
        VantorAdsTest::SetUp();
        // Nobody listens there: a download that does start fails at once.
        Tamber::Settings::TMBServerSettings::PointAt("http://127.0.0.1:1");
    }

    // A configured game whose every creative is in the cache.
    AdData CachedGame(std::int32_t project) {
        // A link has to begin with the folder of its own project, or the request would refuse it.
        const std::string folder = std::to_string(project) + "/";
        AdData game;
        game.project = project;
        game.name = "Game " + std::to_string(project);
        game.iconFileLink = folder + "icon.png";
        game.interstitialFileLink = {folder + "a.jpg", folder + "b.jpg"};
        game.videoFileLink = {folder + "video.mp4"};
        game.interstitialVideoLink = {folder + "iv.webm"};
        for (const std::string& link :
             {game.iconFileLink, game.interstitialFileLink[0], game.interstitialFileLink[1],
              game.videoFileLink[0], game.interstitialVideoLink[0]})
            PutCreative(link);
        return game;
    }
    // Games 100, 101, … configured and eligible for every format.
    void Configure(int games) {
        // The lists receive the position i, not the project id. Nothing is shuffled here, so they
        // start as 0, 1, 2 and so on, and the seed counter stays at -1.
        for (int i = 0; i < games; ++i) {
            ads_->adData.push_back(CachedGame(100 + i));
            ads_->projects.push_back(100 + i);
            for (Ids* list : {&ads_->IconAds, &ads_->BannerAds, &ads_->InterstitialAds,
                              &ads_->InterstitialVideoAds, &ads_->VideoAds, &ads_->NativeAds,
                              &ads_->NativeVideoAds})
                list->push_back(i);
        }
        ads_->isInitialized = true;
    }
    // Gives -1 when no ad is selected, a value that cannot be confused with the ids from 100 up.
    std::int32_t Selected(AdTypes format) {
        AdData* game = ads_->CurrentAd(format);
        return game ? game->project : -1;
    }
};

TEST_F(VantorAdsRotationTest, ConfigurationShufflesTheSevenListsWithSeedsZeroToSix) {
    Configure(5);
    ads_->ShuffleAdCounters();
    const Ids original{0, 1, 2, 3, 4};
    // The order of this array is part of the check: a list's position in it is the seed it must
    // have been shuffled with.
    const Ids* lists[] = {
        &ads_->IconAds,  &ads_->BannerAds, &ads_->InterstitialAds, &ads_->InterstitialVideoAds,
        &ads_->VideoAds, &ads_->NativeAds, &ads_->NativeVideoAds};
    for (int seed = 0; seed < 7; ++seed) {
        Ids expected = original;
        VantorUtils::Shuffle(expected, seed);
        EXPECT_EQ(*lists[seed], expected) << "list " << seed;
    }
    EXPECT_EQ(ads_->seedValue, 6);
    // Shuffling leaves the position before the first entry, so the next request moves to entry 0.
    EXPECT_EQ(ads_->currentIcon, -1);
    EXPECT_EQ(ads_->currentNativeVideo, -1);
}

TEST_F(VantorAdsRotationTest, AOneGameListSelectsThatGameOnEveryRequest) {
    Configure(1);
    // The counter starts at -1. The first request takes the only entry, and requests two, three
    // and four each find the list used up and reshuffle with seeds 0, 1 and 2.
    for (int request = 0; request < 4; ++request) {
        ads_->RequestBanneAd();
        EXPECT_EQ(Selected(AdTypes::BANNER), 100);
        EXPECT_EQ(ads_->currentBanner, 0);
        EXPECT_TRUE(ads_->isBannerAdReady);
    }
    // Every pass after the first ended in a reshuffle, each with the next seed.
    EXPECT_EQ(ads_->seedValue, 2);
    EXPECT_EQ(platform::HttpClient::ActiveCount(), 0u);
}

TEST_F(VantorAdsRotationTest, AThreeGameListIsWalkedThenReshuffledWithTheNextSeed) {
    Configure(3);
    // Positions 2, 0, 1 stand for projects 102, 100 and 101, so the expected order cannot be
    // mistaken for the order of configuration.
    ads_->IconAds = {2, 0, 1};
    ads_->seedValue = 6;
    std::vector<std::int32_t> selected;
    for (int request = 0; request < 3; ++request) {
        ads_->RequestIconAd();
        selected.push_back(Selected(AdTypes::ICON));
    }
    EXPECT_EQ(selected, (Ids{102, 100, 101}));
    EXPECT_EQ(ads_->seedValue, 6);

    // The shuffle works on the order the list has at that moment, not on the original 0, 1, 2, so
    // the expected value must start from the same order.
    Ids reshuffled{2, 0, 1};
    VantorUtils::Shuffle(reshuffled, 7);
    ads_->RequestIconAd();
    EXPECT_EQ(ads_->IconAds, reshuffled);
    EXPECT_EQ(ads_->currentIcon, 0);
    EXPECT_EQ(Selected(AdTypes::ICON), 100 + reshuffled[0]);
    EXPECT_EQ(ads_->seedValue, 7);
}

TEST_F(VantorAdsRotationTest, AllFormatsDrawTheirSeedsFromOneCounter) {
    Configure(2);
    ads_->seedValue = 6;
    // Cut to one entry so that the second icon request already forces a reshuffle.
    ads_->IconAds = {0};
    ads_->RequestIconAd();
    ads_->RequestIconAd();  // the icon's reshuffle takes seed 7
    ASSERT_EQ(ads_->seedValue, 7);

    // Copied before the requests, since the expected order comes from shuffling the list as it
    // was.
    Ids videos = ads_->VideoAds;
    // Two requests walk the two entries and the third one reshuffles. With a counter of its own
    // the video would not get seed 8.
    for (int request = 0; request < 3; ++request) ads_->RequestVideoAd();
    VantorUtils::Shuffle(videos, 8);
    EXPECT_EQ(ads_->VideoAds, videos) << "the video's reshuffle comes after the icon's";
    EXPECT_EQ(ads_->seedValue, 8);
}

TEST_F(VantorAdsRotationTest, ARequestWithoutGamesOrBeforeConfigurationChangesNothing) {
    Configure(2);
    ads_->VideoAds.clear();
    ads_->RequestVideoAd();
    EXPECT_EQ(ads_->currentVideo, -1);
    // An empty list must not draw a seed, or it would shift the shuffles of the other formats.
    EXPECT_EQ(ads_->seedValue, -1);
    EXPECT_FALSE(ads_->isVideoAdReady);

    // The icon list still has its two games, so only the missing configuration can stop this
    // request.
    ads_->isInitialized = false;
    ads_->RequestIconAd();
    EXPECT_EQ(ads_->currentIcon, -1);
    EXPECT_FALSE(ads_->isIconAdReady);
    EXPECT_EQ(platform::HttpClient::ActiveCount(), 0u);
}

TEST_F(VantorAdsRotationTest, WithEveryFileFreshTheFormatIsReadyBeforeTheRequestReturns) {
    Configure(1);
    ads_->RequestInterstitialVideoAd();
    // No frame is stepped before this check: files found fresh in the cache are counted within the
    // call itself.
    EXPECT_TRUE(ads_->isInterstitialVideoAdReady);
    // The counter is back at 0 because completing a format resets it for the next request.
    EXPECT_EQ(ads_->interstitialVideoFilesCounter, 0);
    EXPECT_EQ(platform::HttpClient::ActiveCount(), 0u) << "nothing was downloaded";
}

TEST_F(VantorAdsRotationTest, AFileOneHourShortOfAWeekIsUsedAndAWeekOldOneFetchedAgain) {
    Configure(1);
    const auto created = platform::Storage::CreationTime(DataFolder() / "100/icon.png");
    ASSERT_TRUE(created);

    // A week is 7 × 24 = 168 hours and the limit itself counts as stale: 167 is still used, 168 is
    // not.
    ads_->Cache().SetClock([&] { return *created + std::chrono::hours(167); });
    ads_->RequestIconAd();
    EXPECT_TRUE(ads_->isIconAdReady);
    EXPECT_EQ(platform::HttpClient::ActiveCount(), 0u);

    // Stale: it is downloaded again, and when that fails the old copy is not taken.
    ads_->Cache().SetClock([&] { return *created + std::chrono::hours(168); });
    ads_->RequestIconAd();
    // The first request had set this flag, so the new one must clear it while its file is being
    // fetched. The one-game list ensures that the same icon is asked for again.
    EXPECT_FALSE(ads_->isIconAdReady);
    ASSERT_TRUE(StepUntil([&] { return Logged("Pursewell: Ads download Failed."); }));
    EXPECT_FALSE(ads_->isIconAdReady);
    // The failed download must leave the old file in place, even though it is not used.
    EXPECT_EQ(Cached("100/icon.png"), "cached");
    EXPECT_FALSE(Logged("Ads download Complete."));
}

TEST_F(VantorAdsRotationTest, AGameLackingALinkIsSkippedWithAWarningAndNothingStarts) {
    Configure(1);
    // A native ad needs the icon too, which is why the NATIVE warning names the icon link.
    ads_->adData[0].iconFileLink.clear();
    ads_->adData[0].videoFileLink.clear();
    ads_->RequestNativeAd();
    ads_->RequestVideoAd();
    EXPECT_FALSE(ads_->isNativeAdReady);
    EXPECT_FALSE(ads_->isVideoAdReady);
    EXPECT_TRUE(Logged("Pursewell: NATIVE Ad skipped for project 100: it has no icon link"));
    EXPECT_TRUE(Logged("Pursewell: VIDEO Ad skipped for project 100: it has no video link"));
    EXPECT_EQ(platform::HttpClient::ActiveCount(), 0u);
}

TEST_F(VantorAdsRotationTest, ARefusedLinkLeavesTheFormatNotReadyAndWritesNothing) {
    Configure(1);
    // The last link is well formed but belongs to project 101, so it is refused for game 100.
    const std::vector<std::string> links = {"../escape.png", "/tmp/escape.png", "%2e%2e/escape.png",
                                            "..\\escape.png", "101/someone-elses.png"};
    // The list has one game, so each round selects the entry just changed. The log is not cleared
    // in between, but every expected line quotes its own link.
    for (const std::string& link : links) {
        SCOPED_TRACE(link);
        ads_->adData[0].iconFileLink = link;
        ads_->RequestIconAd();
        EXPECT_FALSE(ads_->isIconAdReady);
        EXPECT_TRUE(Logged("Pursewell: Ad link \"" + link + "\" refused"));
    }
    // The good image of an interstitial is not fetched either when its icon is refused.
    ads_->RequestInterstitialAd();
    EXPECT_FALSE(ads_->isInterstitialAdReady);
    EXPECT_EQ(platform::HttpClient::ActiveCount(), 0u);
}

TEST_F(VantorAdsRotationTest, AFormatIsReadyWhenItsLastFileIsCountedAndOnlyVideoSaysSo) {
    int videoReady = 0;
    platform::Connection connection = VantorAds::OnVideoAdReady.Connect([&] { ++videoReady; });
    // VIDEO has to stay the last row: the loop expects no video event before a format's third
    // file, which would fail for any row after it.
    const struct {
        AdTypes format;
        bool VantorAds::*ready;
        std::int32_t VantorAds::*counter;
    } cases[] = {
        {AdTypes::ICON, &VantorAds::isIconAdReady, &VantorAds::iconFilesCounter},
        {AdTypes::BANNER, &VantorAds::isBannerAdReady, &VantorAds::bannerFilesCounter},
        {AdTypes::INTERSTITIAL, &VantorAds::isInterstitialAdReady,
         &VantorAds::interstitialFilesCounter},
        {AdTypes::INTERSTITIALVIDEO, &VantorAds::isInterstitialVideoAdReady,
         &VantorAds::interstitialVideoFilesCounter},
        {AdTypes::NATIVE, &VantorAds::isNativeAdReady, &VantorAds::nativeFilesCounter},
        {AdTypes::NATIVEVIDEO, &VantorAds::isNativeVideoAdReady,
         &VantorAds::nativeVideoFilesCounter},
        {AdTypes::VIDEO, &VantorAds::isVideoAdReady, &VantorAds::videoFilesCounter},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.format));
        // Each call counts one finished file out of the given total. With a total of 3 the counter
        // goes 1, 2 and then back to 0 as the ready flag is set.
        ads_->AdRequestCompleted(c.format, 3);
        ads_->AdRequestCompleted(c.format, 3);
        EXPECT_FALSE(ads_->*c.ready);
        EXPECT_EQ(ads_->*c.counter, 2);
        EXPECT_EQ(videoReady, 0);
        ads_->AdRequestCompleted(c.format, 3);
        EXPECT_TRUE(ads_->*c.ready);
        EXPECT_EQ(ads_->*c.counter, 0);
    }
    EXPECT_EQ(videoReady, 1);
    // With a total of 1 this would complete at once, so it shows that a format outside the table
    // does not raise the video event.
    ads_->AdRequestCompleted(AdTypes::REWARDED, 1);
    EXPECT_EQ(videoReady, 1);
    // The handler refers to the local videoReady, so it must be gone before the test returns.
    connection.Disconnect();
}

TEST_F(VantorAdsRotationTest, CleaningDropsTheFoldersOfGamesNoLongerPromoted) {
    Configure(1);
    // 17 looks like a game's folder but is not among the promoted projects, which are just 100
    // here.
    PutCreative("17/icon.png");
    // A folder whose name is not a project number is not a game's cache and has to survive the
    // cleaning.
    PutCreative("Screenshots/day1.png");
    ads_->CleanExtraAds();
    EXPECT_FALSE(std::filesystem::exists(DataFolder() / "17"));
    EXPECT_EQ(Cached("Screenshots/day1.png"), "cached");
    EXPECT_EQ(Cached("100/icon.png"), "cached");
}

TEST_F(VantorAdsRotationTest, TheFormsCarryTheProjectAndThePromotedIdsInOrder) {
    Shared::SharedUtils::ProjectID = 1042;
    Shared::SharedUtils::Signature = "sig nature";
    Shared::SharedUtils::Platform = Shared::Platforms::Apple;
    Shared::SharedUtils::Brand = Shared::Brands::Tarnwick;
    Shared::SharedUtils::Category = Shared::ProjectCategory::Simulation;
    // The whole encoded text is compared, so the order of the fields counts too, and a space must
    // become %20 rather than a plus sign.
    EXPECT_EQ(VantorAds::ProjectsRequestForm().Encode(),
              "ProjectId=1042&Signature=sig%20nature&Platform=Apple&Brand=Tarnwick&Category="
              "Simulation");
    // The ids get field names numbered from 1 in the order given, and Count tells how many there
    // are.
    EXPECT_EQ(VantorAds::LinksRequestForm({12, 31}).Encode(),
              "ProjectId1=12&ProjectId2=31&Signature=sig%20nature&Platform=Apple&Count=2");
}

}  // namespace
}  // namespace VantorInteractive::VantorAds::test
