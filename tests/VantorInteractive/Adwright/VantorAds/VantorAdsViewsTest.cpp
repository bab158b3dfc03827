// The seven views as a player meets them, against the demo creatives of the real kit server:
// what each shows and reports, the close countdowns in real time, the videos' rotation and
// replay, the way out of a video that does not play.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "CrossPromoShowFixture.h"
#include "VantorInteractive/Adwright/AdsManager.h"
#include "VantorInteractive/Adwright/VantorAds/VantorAdsBanner.h"
#include "VantorInteractive/Adwright/VantorAds/VantorAdsIcon.h"
#include "VantorInteractive/Adwright/VantorAds/VantorAdsInterstitial.h"
#include "VantorInteractive/Adwright/VantorAds/VantorAdsInterstitialVideo.h"
#include "VantorInteractive/Adwright/VantorAds/VantorAdsNative.h"
#include "VantorInteractive/Adwright/VantorAds/VantorAdsNativeVideo.h"
#include "VantorInteractive/Adwright/VantorAds/VantorAdsVideo.h"
#include "VantorInteractive/Tamber/TMBSettings.h"
#include "platform/ui/Button.h"

namespace VantorInteractive::VantorAds::test {
namespace {

using Shared::AdTypes;

// Follows each view from its show to its close: the display and click reports, the store page
// behind the download button, the change to the next game and the unlocking of the close button.
// Videos are prepared and files downloaded over several frames, so the tests wait for a condition
// with StepUntil. The interstitial countdowns are checked with StepRealSeconds, because they go on
// while the game is paused; the icon's rotation follows game time and stops. The last test reaches
// the same views through AdsManager instead of calling VantorAds itself.
glm::vec2 Centre(const platform::RectTransform& rect) {
    const platform::Rect r = rect.CanvasRect();
    return {r.x + r.width / 2.0f, r.y + r.height / 2.0f};
}

TEST_F(CrossPromoShowTest, EveryFillReportsOneDisplayOfItsFormatWithTheGamesName) {
    ads_->ShowIconAd();
    ads_->ShowBannerAd();
    ASSERT_TRUE(ads_->ShowInterstitialAd());
    struct Case {
        AdTypes format;
        std::string game;
    };
    // The names are read after the shows, since the show decides which game fills the view.
    const std::vector<Case> cases = {{AdTypes::ICON, ads_->iconAdView->appName},
                                     {AdTypes::BANNER, ads_->bannerAdView->appName},
                                     {AdTypes::INTERSTITIAL, ads_->interstitialAdView->appName}};
    for (const Case& c : cases) {
        EXPECT_FALSE(c.game.empty());
        // Together the two counts say that there was one display and that it was for this game;
        // the second alone would also accept another game's name.
        EXPECT_EQ(Reported(c.format, "Displayed", c.game), 1) << Shared::NameOf(c.format);
        EXPECT_EQ(Reported(c.format, "Displayed"), 1) << Shared::NameOf(c.format);
    }
}

// Each view is refilled three times, then its download button is pressed once.
TEST_F(CrossPromoShowTest, ARefilledViewOpensTheStorePageOncePerPress) {
    // The view and its button are looked up through functions because they do not exist before the
    // first show. The flag is held by pointer so that it is read afresh while waiting.
    struct Case {
        AdTypes reported;
        bool* ready;
        std::function<void()> show;
        std::function<VantorAdView*()> view;
        std::function<platform::Button*()> download;
    };
    const std::vector<Case> cases = {
        {AdTypes::ICON, &ads_->isIconAdReady, [&] { ads_->ShowIconAd(); },
         [&] { return ads_->iconAdView.Get(); },
         [&] { return ads_->iconAdView->Components.DownloadBtn.Get(); }},
        {AdTypes::BANNER, &ads_->isBannerAdReady, [&] { ads_->ShowBannerAd(); },
         [&] { return ads_->bannerAdView.Get(); },
         [&] { return ads_->bannerAdView->Components.DownloadBtn.Get(); }},
        {AdTypes::NATIVE, &ads_->isNativeAdReady, [&] { ads_->ShowNativeAd(); },
         [&] { return ads_->nativeAdView.Get(); },
         [&] { return ads_->nativeAdView->Components.DownloadBtn.Get(); }},
        {AdTypes::VIDEO, &ads_->isVideoAdReady, [&] { ads_->ShowVideoAd(); },
         [&] { return ads_->videoView.Get(); },
         [&] { return ads_->videoView->GetComponentInChildren<platform::Button>(); }},
    };
    for (const Case& c : cases) {
        const char* name = Shared::NameOf(c.reported).data();
        for (int fill = 0; fill < 3; ++fill) {
            // Each show uses up the ready game, so the next one has to be loaded before the view
            // can be filled again.
            ASSERT_TRUE(StepUntil([&] { return *c.ready; })) << name;
            c.show();
        }
        VantorAdView* view = c.view();
        ASSERT_NE(view, nullptr) << name;
        const std::size_t before = opener_.calls.size();
        c.download()->Press();
        // Three fills and one press must open one page. If each fill added another click handler,
        // the count would be before + 3.
        ASSERT_EQ(opener_.calls.size(), before + 1) << name;
        // The page opened is that of the game now in the view, not of one from an earlier fill.
        EXPECT_EQ(opener_.calls.back().arguments.back(), view->appURL) << name;
        EXPECT_EQ(Reported(c.reported, "Clicked", view->appName), 1) << name;
    }
}

TEST_F(CrossPromoShowTest, TheNativeVideoReportsNativeForDisplayAndClickAndRefillsWhenItEnds) {
    ASSERT_TRUE(ads_->ShowNativeVideoAd());
    VantorAdsNativeVideo* view = ads_->nativeVideoAdView.Get();
    ASSERT_NE(view, nullptr);
    // A copy, as the view takes the next game's name when this video ends.
    const std::string first = view->appName;
    EXPECT_TRUE(view->LoaderPanel->activeSelf());
    // The button already works while the video is still being prepared.
    view->Components.DownloadBtn->Press();
    // The native video reports under NATIVE, not under its own format. Counts kept by format
    // therefore mix the two native kinds.
    EXPECT_EQ(Reported(AdTypes::NATIVE, "Displayed", first), 1);
    EXPECT_EQ(Reported(AdTypes::NATIVE, "Clicked", first), 1);
    EXPECT_EQ(Reported(AdTypes::NATIVEVIDEO, "Displayed"), 0);
    EXPECT_EQ(Reported(AdTypes::NATIVEVIDEO, "Clicked"), 0);

    ASSERT_TRUE(StepUntil([&] { return !view->LoaderPanel->activeSelf(); }));
    EXPECT_TRUE(view->player->isPlaying());
    // The video ends, and the next game's video comes into the same panel.
    ASSERT_TRUE(StepUntil([&] { return Reported(AdTypes::NATIVE, "Displayed") == 2; }));
    // The same view is kept; only its content changes.
    EXPECT_EQ(ads_->nativeVideoAdView.Get(), view);
    EXPECT_NE(view->appName, first);
}

TEST_F(CrossPromoShowTest, AVideoKeepsItsPlaceWhenTheNextVideoFollows) {
    struct Case {
        bool positioned;
    };
    // The positioned case runs first, so the plain show after it meets a view that had been given
    // a position.
    for (const Case& c : {Case{true}, Case{false}}) {
        ASSERT_TRUE(StepUntil([&] { return ads_->isVideoAdReady; }));
        if (c.positioned) {
            ads_->ShowVideoWithPosition(420.0f, 300.0f);
        } else {
            ads_->ShowVideoAd();
        }
        VantorAdsVideo* view = ads_->videoView.Get();
        ASSERT_NE(view, nullptr);
        // Read right after the show and compared again once the next video is in. Without a given
        // position there is no expected point, only the rule that the panel must not move.
        const glm::vec2 at = Centre(*view->Panel);
        if (c.positioned) {
            EXPECT_EQ(at, glm::vec2(420.0f, 300.0f));
        }
        // Counts run on over both cases, so the wait below is for one more than now, not for a
        // fixed number.
        const int shown = Reported(AdTypes::VIDEO, "Displayed");
        const std::string first = view->appName;
        EXPECT_EQ(view->AppName->text(), first);
        ASSERT_TRUE(StepUntil([&] { return Reported(AdTypes::VIDEO, "Displayed") == shown + 1; }))
            << "the next video did not follow";
        EXPECT_EQ(ads_->videoView.Get(), view);
        EXPECT_NE(view->appName, first);
        // The flag has to survive the automatic change as well, since the view goes on to further
        // videos.
        EXPECT_EQ(view->withPosition, c.positioned);
        EXPECT_EQ(Centre(*view->Panel), at) << (c.positioned ? "positioned" : "unpositioned");
    }
}

TEST_F(CrossPromoShowTest, TheInterstitialVideoCountsDownClosesFromTheFifthSecondAndReplays) {
    ASSERT_TRUE(ads_->ShowInterstitialVideoAd());
    VantorAdsInterstitialVideo* view = ads_->interstitialVideoAdView.Get();
    ASSERT_NE(view, nullptr);
    platform::Button* close = view->Components.CloseBtn.Get();
    // Preparing: loader up, no close, no countdown.
    EXPECT_TRUE(view->LoaderPanel->activeSelf());
    EXPECT_FALSE(close->gameObject()->activeSelf());
    // A negative value means the countdown has not begun; it turns to zero or more when the video
    // starts playing.
    EXPECT_EQ(view->CloseTimer, -1.0f);
    EXPECT_EQ(view->VideoTimer->text(), "");
    ASSERT_TRUE(StepUntil([&] { return view->CloseTimer >= 0.0f; }, 4.0));
    EXPECT_FALSE(view->LoaderPanel->activeSelf());
    // Taken from the view, so the test does not depend on one exact clip. The clip has to last
    // more than 3 seconds and, for the checks after the loop, be over by the fifth.
    const double length = view->videoMaxTimer;
    ASSERT_GT(length, 3.0);

    for (int second = 1; second <= 5; ++second) {
        StepRealSeconds(1.0);
        // Hidden through the fourth second and shown at the fifth.
        EXPECT_EQ(close->gameObject()->activeSelf(), second >= 5) << "second " << second;
        if (second <= 4) {
            // With a clip of 4 seconds, second 3 leaves 1 and a fill of 1 / 4 = 0.25. The lower
            // bound of 0 covers a clip that ends before the fourth second.
            const double left = std::max(0.0, length - second);
            EXPECT_NEAR(view->videoTimer, left, 0.1) << "second " << second;
            // The text is compared with the view's own timer rather than with left: the two may
            // differ by up to 0.1, and near a half they could round to different numbers.
            EXPECT_EQ(view->VideoTimer->text(), std::to_string(std::lround(view->videoTimer)));
            EXPECT_NEAR(view->Components.CloseFill->fillAmount(), left / length, 0.05);
        }
    }
    EXPECT_TRUE(close->IsInteractable());
    // Ended: the end image in both pictures, the replay button, no countdown.
    EXPECT_FALSE(view->adStarted);
    EXPECT_FALSE(view->VideoTimer->gameObject()->activeSelf());
    EXPECT_TRUE(view->ReplayButton->activeSelf());
    // The end image is the texture VantorAds holds for the interstitial, not the last frame of the
    // video.
    EXPECT_EQ(view->Components.AdImage->texture(), ads_->interstitialAdImage);
    EXPECT_EQ(view->Components.AdBG->texture(), ads_->interstitialAdImage);

    view->ReplayButton->GetComponent<platform::Button>()->Press();
    EXPECT_FALSE(view->ReplayButton->activeSelf());
    EXPECT_TRUE(view->VideoTimer->gameObject()->activeSelf());
    // Both pictures go back to the video's texture, which has to be the one the player draws into,
    // or the replay would run unseen.
    EXPECT_EQ(view->Components.AdImage->texture(), view->InterstitialVideoTex);
    EXPECT_EQ(view->Components.AdBG->texture(), view->InterstitialVideoTex);
    EXPECT_EQ(view->InterstitialVideoTex, view->player->targetTexture());
    // Exact equality is possible because no frame has run since the press.
    EXPECT_EQ(view->videoTimer, length);
    StepRealSeconds(1.0);
    EXPECT_NEAR(view->videoTimer, length - 1.0, 0.1);
    EXPECT_TRUE(view->adStarted);
}

TEST_F(CrossPromoShowTest, AnInterstitialVideoThatCannotPlayCanStillBeClosed) {
    const AdData* game = ads_->CurrentAd(AdTypes::INTERSTITIALVIDEO);
    ASSERT_NE(game, nullptr);
    const std::string link =
        game->interstitialVideoLink[static_cast<std::size_t>(game->interstitialVideoCounter)];
    // The file is overwritten, not deleted: it is still found in the cache, so the show goes
    // ahead, and only the player fails on its content.
    std::ofstream(DataFolder() / link, std::ios::binary | std::ios::trunc)
        << std::string(4096, 'x');
    ASSERT_TRUE(ads_->ShowInterstitialVideoAd());
    VantorAdsInterstitialVideo* view = ads_->interstitialVideoAdView.Get();
    ASSERT_NE(view, nullptr);
    platform::Button* close = view->Components.CloseBtn.Get();
    EXPECT_FALSE(close->gameObject()->activeSelf());
    // Without playback the countdown never starts, so the close button has to come by another way,
    // or the player would be stuck behind the view.
    ASSERT_TRUE(StepUntil([&] { return close->gameObject()->activeSelf(); }, 5.5))
        << "the close button never came";
    EXPECT_TRUE(close->IsInteractable());
    EXPECT_LT(view->CloseTimer, 0.0f) << "the video never played";
    close->Press();
    Step(1);
    EXPECT_TRUE(Views<VantorAdsInterstitialVideo>().empty());
    // Closing releases the textures of the show even though the video never ran.
    EXPECT_FALSE(ads_->interstitialIcon);
}

TEST_F(CrossPromoShowTest, APausedGameHoldsTheIconButTheInterstitialCloseUnlocksInRealTime) {
    ads_->ShowIconAd();
    VantorAdsIcon* icon = ads_->iconAdView.Get();
    ASSERT_NE(icon, nullptr);
    // The icon changes game after 12 seconds; the waits below are chosen around this number.
    EXPECT_EQ(icon->IconTime, 12.0f);
    const std::string held = icon->appName;
    ASSERT_TRUE(ads_->ShowInterstitialAd());
    VantorAdsInterstitial* interstitial = ads_->interstitialAdView.Get();
    platform::Button* close = interstitial->Components.CloseBtn.Get();
    EXPECT_FALSE(close->IsInteractable());
    EXPECT_EQ(interstitial->Components.CloseFill->fillAmount(), 0.0f);

    // Stops game time only. The close fill of the interstitial must go on regardless, or a game
    // that pauses during ads could never close one.
    platform::Time::SetTimeScale(0.0f);
    for (int second = 1; second <= 5; ++second) {
        StepRealSeconds(1.0);
        // A fifth per second: 0.6 after three seconds and 1.0 after five, which is also when the
        // button unlocks.
        EXPECT_NEAR(interstitial->Components.CloseFill->fillAmount(), 0.2f * second, 1e-5f)
            << "second " << second;
        EXPECT_EQ(close->IsInteractable(), second == 5) << "second " << second;
    }
    // The next icon has to be loaded first. Otherwise an unchanged icon might only mean that
    // nothing was there to replace it.
    ASSERT_TRUE(StepUntil([&] { return ads_->isIconAdReady; }));
    // With the 5 seconds above, at least 15 real seconds have passed, more than the 12 the icon
    // needs in game time.
    StepRealSeconds(10.0);
    EXPECT_EQ(icon->appName, held);
    EXPECT_EQ(Reported(AdTypes::ICON, "Displayed"), 1);

    platform::Time::SetTimeScale(1.0f);
    // Just over 12 seconds of running time, enough for one change and too little for a second.
    StepRealSeconds(12.5);
    EXPECT_EQ(Reported(AdTypes::ICON, "Displayed"), 2) << "the icon rotates in game time";
    EXPECT_NE(icon->appName, held);
}

TEST_F(CrossPromoShowTest, ClosingOneOfTwoStackedInterstitialsRemovesBothAndRestartsTheTimer) {
    // With this switch on, closing an interstitial starts a waiting time before the next ad may be
    // shown.
    Adwright::AWSettings::Instance().EnableTimer = true;
    ASSERT_TRUE(ads_->ShowInterstitialAd());
    ASSERT_TRUE(StepUntil([&] { return ads_->isInterstitialAdReady; }));
    ASSERT_TRUE(ads_->ShowInterstitialAd());
    std::vector<VantorAdsInterstitial*> views = Views<VantorAdsInterstitial>();
    ASSERT_EQ(views.size(), 2u);
    // The close button needs five seconds before it accepts a press.
    StepRealSeconds(5.0);
    // The older view, which the field in VantorAds no longer points to. Its close must still clear
    // the newer one as well.
    platform::Button* close = views[0]->Components.CloseBtn.Get();
    ASSERT_TRUE(close->IsInteractable());
    close->Press();
    // Checked before any frame runs, as are the two released textures: the close does all this at
    // once, and only the views' removal is looked for a frame later.
    EXPECT_FALSE(Adwright::Adwright::CanShowAd()) << "the spacing timer starts again";
    EXPECT_FALSE(ads_->interstitialIcon);
    EXPECT_FALSE(ads_->interstitialAdImage);
    Step(1);
    EXPECT_TRUE(Views<VantorAdsInterstitial>().empty());
}

// The placement gate's house ad: the interstitial video when one is ready, else the still
// interstitial; either way the network banner is hidden.
TEST_F(CrossPromoShowTest, TheHouseAdPrefersTheVideoToTheStillInterstitialAndHidesTheBanner) {
    Tamber::Settings::TMBSettings::Instance().EnableCrossPromo = true;
    using Adwright::AdsManager;
    AdsManager::ShowHouseAdvertisement(Shared::PlacementNames::MainMenu);
    EXPECT_EQ(Views<VantorAdsInterstitialVideo>().size(), 1u);
    EXPECT_TRUE(Views<VantorAdsInterstitial>().empty());
    // The counts of log lines run over the whole test, so each later check includes the earlier
    // requests.
    EXPECT_EQ(TMB("Hide Banner Called ---------->"), 1);

    // While it is up, a second request stacks nothing on it.
    AdsManager::ShowHouseAdvertisement(Shared::PlacementNames::MainMenu);
    EXPECT_EQ(Views<VantorAdsInterstitialVideo>().size(), 1u);
    EXPECT_TRUE(Views<VantorAdsInterstitial>().empty());
    EXPECT_EQ(AW("Cannot show an interstitial while another one shows !"), 3);

    // Closed, and the next interstitial video still downloading: the still one shows instead.
    Views<VantorAdsInterstitialVideo>().front()->CloseInterstitial();
    Step(2);
    ASSERT_TRUE(Views<VantorAdsInterstitialVideo>().empty());
    // Needed for the next step: with a video ready, the house ad would choose it again and the
    // still interstitial would never be tried.
    ASSERT_FALSE(ads_->isInterstitialVideoAdReady);
    AdsManager::ShowHouseAdvertisement(Shared::PlacementNames::MainMenu);
    EXPECT_EQ(Views<VantorAdsInterstitial>().size(), 1u);
    // Only the first and third requests hid the banner; the refused one in between added no line.
    EXPECT_EQ(TMB("Hide Banner Called ---------->"), 2);
    EXPECT_EQ(TMB("Show CrossPromo Interstitial Called ----------> Placement Name : MainMenu"), 1);
}

}  // namespace
}  // namespace VantorInteractive::VantorAds::test
