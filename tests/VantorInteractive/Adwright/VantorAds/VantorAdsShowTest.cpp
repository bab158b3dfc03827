// The show operations against the demo creatives of the real kit server: gates, views made
// and reused, the pending video show, and the textures VantorAds owns.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CrossPromoShowFixture.h"
#include "VantorAdsFixture.h"
#include "VantorInteractive/Adwright/VantorAds/VantorAdsBanner.h"
#include "VantorInteractive/Adwright/VantorAds/VantorAdsIcon.h"
#include "VantorInteractive/Adwright/VantorAds/VantorAdsInterstitial.h"
#include "VantorInteractive/Adwright/VantorAds/VantorAdsInterstitialVideo.h"
#include "VantorInteractive/Adwright/VantorAds/VantorAdsNative.h"
#include "VantorInteractive/Adwright/VantorAds/VantorAdsNativeVideo.h"
#include "VantorInteractive/Adwright/VantorAds/VantorAdsVideo.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Template.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"

namespace VantorInteractive::VantorAds::test {
namespace {

using Shared::AdTypes;
using Texture = std::shared_ptr<platform::Texture>;

// Drives the show calls of a configured VantorAds and checks which views exist, what they report
// and which textures stay alive. A successful show fills a view from the format's current game and
// then requests the next one, so the tests step frames until the format is ready before showing it
// again. The banner and the video refill their view, while each interstitial show adds another. A
// video show that comes too early waits on the static OnVideoAdReady event. The template tests at
// the end need no server and look at the views' templates and the promo text directly.
TEST_F(CrossPromoShowTest, TwoVideoShowsWhileNotReadyLeaveOnePendingShowThatRunsOnce) {
    ads_->ShowVideoAd();
    ASSERT_EQ(Views<VantorAdsVideo>().size(), 1u);
    ASSERT_FALSE(ads_->isVideoAdReady) << "the next game's video is downloading";
    // Both calls are refused and both are logged, but only the first may leave a listener. A
    // second listener would show two videos as soon as one is ready.
    ads_->ShowVideoAd();
    ads_->ShowVideoAd();
    EXPECT_EQ(AW("Video Ad not ready yet!"), 2);
    EXPECT_EQ(VantorAds::OnVideoAdReady.ListenerCount(), 1u);

    // One display from the first show and one from the pending show make 2.
    ASSERT_TRUE(StepUntil([&] { return Reported(AdTypes::VIDEO, "Displayed") == 2; }));
    // Two more frames, in which a pending show that ran twice would raise the count to 3.
    Step(2);
    EXPECT_EQ(Reported(AdTypes::VIDEO, "Displayed"), 2);
    EXPECT_EQ(VantorAds::OnVideoAdReady.ListenerCount(), 0u);
    EXPECT_EQ(Views<VantorAdsVideo>().size(), 1u) << "the pending show refilled the same view";
}

TEST_F(CrossPromoShowTest, ShowInterstitialAdIsTrueOnlyWhenAnInterstitialWasShown) {
    Adwright::AWSettings& settings = Adwright::AWSettings::Instance();
    // This gate comes before the format's own checks: both interstitial formats are refused with
    // the same message, hence 2.
    wrapper_->canShowAd = false;
    EXPECT_FALSE(ads_->ShowInterstitialAd());
    EXPECT_FALSE(ads_->ShowInterstitialVideoAd());
    EXPECT_EQ(AW("Cannot show interstitial before 30 seconds !"), 2);
    wrapper_->canShowAd = true;

    // The files are still ready here, so the switch alone causes the refusal. The message is the
    // same for a disabled format and one that is not ready.
    settings.enableInterstitialAd = false;
    EXPECT_FALSE(ads_->ShowInterstitialAd());
    EXPECT_EQ(AW("Interstitial Ad either not enabled or not ready!"), 1);
    settings.enableInterstitialAd = true;

    // The current game's picture is gone from the cache: nothing is shown, nothing requested.
    const AdData* game = ads_->CurrentAd(AdTypes::INTERSTITIAL);
    ASSERT_NE(game, nullptr);
    // A game can have several pictures; the counter says which one is due. The link is also its
    // path under the data folder.
    const std::string picture =
        game->interstitialFileLink[static_cast<std::size_t>(game->interstitialFileCounter)];
    const std::filesystem::path cached = DataFolder() / picture;
    // Outside the data folder, where the cache does not find it, and put back afterwards.
    const std::string kept = (folder_.Path() / "kept").string();
    std::filesystem::rename(cached, kept);
    const std::int32_t position = ads_->currentInterstitial;
    EXPECT_FALSE(ads_->ShowInterstitialAd());
    // A show that fails must not move on to the next game, or the current one would be skipped
    // without having been seen.
    EXPECT_EQ(ads_->currentInterstitial, position);
    std::filesystem::rename(kept, cached);

    EXPECT_TRUE(ads_->ShowInterstitialAd());
    EXPECT_EQ(Views<VantorAdsInterstitial>().size(), 1u);
    EXPECT_NE(ads_->currentInterstitial, position) << "the next game was requested";
    // The next game's files may already be cached, in which case the format is ready at once and
    // there is nothing to refuse. Otherwise the total is 2: one from the disabled format above,
    // one from here, and none from the show with the missing picture.
    if (!ads_->isInterstitialAdReady) {
        EXPECT_FALSE(ads_->ShowInterstitialAd());
        EXPECT_EQ(AW("Interstitial Ad either not enabled or not ready!"), 2);
    }
}

TEST_F(CrossPromoShowTest, TheBannerViewIsRefilledWhileEachInterstitialShowStacksANewView) {
    ads_->ShowBannerAd();
    std::vector<VantorAdsBanner*> banners = Views<VantorAdsBanner>();
    ASSERT_EQ(banners.size(), 1u);
    // A copy, because the second show overwrites the name in the same view.
    const std::string first = banners[0]->appName;
    ASSERT_TRUE(StepUntil([&] { return ads_->isBannerAdReady; }));
    ads_->ShowBannerAd();
    Step(1);
    ASSERT_EQ(Views<VantorAdsBanner>().size(), 1u);
    // The same object as before, not merely one banner again.
    EXPECT_EQ(Views<VantorAdsBanner>()[0], banners[0]);
    EXPECT_NE(banners[0]->appName, first) << "the next game fills the same banner";
    EXPECT_EQ(banners[0]->Components.Name->text(), banners[0]->appName);

    ASSERT_TRUE(ads_->ShowInterstitialAd());
    ASSERT_TRUE(StepUntil([&] { return ads_->isInterstitialAdReady; }));
    ASSERT_TRUE(ads_->ShowInterstitialAd());
    Step(1);
    std::vector<VantorAdsInterstitial*> stacked = Views<VantorAdsInterstitial>();
    ASSERT_EQ(stacked.size(), 2u);
    EXPECT_NE(stacked[0]->appName, stacked[1]->appName);
    // The field follows the newest view. The older one stays on screen but can no longer be
    // reached through VantorAds.
    EXPECT_EQ(ads_->interstitialAdView.Get(), stacked[1]);
}

TEST_F(CrossPromoShowTest, AfterDestroyAdOfTheIconTheNextShowMakesANewIconView) {
    ads_->ShowIconAd();
    // A reference of its own to the view, which turns false once the view is destroyed, whatever
    // happens to the field in VantorAds.
    platform::Ref<VantorAdsIcon> first = ads_->iconAdView;
    ASSERT_TRUE(first);
    ads_->DestroyAd(AdTypes::ICON);
    // The view is looked for one frame later, when its removal has taken effect.
    Step(1);
    EXPECT_FALSE(first);
    EXPECT_TRUE(Views<VantorAdsIcon>().empty());
    // The first show used up the ready icon, so the next game's files have to be there before a
    // new show can work.
    ASSERT_TRUE(StepUntil([&] { return ads_->isIconAdReady; }));
    ads_->ShowIconAd();
    ASSERT_EQ(Views<VantorAdsIcon>().size(), 1u);
    EXPECT_EQ(ads_->iconAdView.Get(), Views<VantorAdsIcon>()[0]);
    EXPECT_EQ(ads_->iconAdView->Components.Icon->texture(), ads_->icon);
}

TEST_F(CrossPromoShowTest, APendingVideoSurvivesTheMainMenuAndIsDroppedByAnyOtherScene) {
    // Scenes with nothing in them: only the change of scene and its name matter.
    platform::SceneManager::RegisterScene("MainMenu", [](platform::Scene) {});
    platform::SceneManager::RegisterScene("Yard", [](platform::Scene) {});
    ads_->ShowVideoAd();
    // The first show takes the ready video; this one finds the next still downloading and becomes
    // pending.
    ads_->ShowVideoAd();
    ASSERT_EQ(VantorAds::OnVideoAdReady.ListenerCount(), 1u) << "the video should be pending";

    platform::SceneManager::LoadScene("MainMenu");
    Step(2);
    EXPECT_EQ(VantorAds::OnVideoAdReady.ListenerCount(), 1u);
    platform::SceneManager::LoadScene("Yard");
    Step(2);
    EXPECT_EQ(VantorAds::OnVideoAdReady.ListenerCount(), 0u);
    // The download itself goes on in the new scene. Only once it is ready could a show that was
    // not dropped appear.
    ASSERT_TRUE(StepUntil([&] { return ads_->isVideoAdReady; }));
    Step(2);
    // Holds for both shows: the first one's view is gone with its scene, and the dropped one made
    // no new view.
    EXPECT_TRUE(Views<VantorAdsVideo>().empty()) << "no video in the new scene";
    // The scene registry is static, so the names are taken out again for the tests that follow.
    platform::SceneManager::UnregisterScene("MainMenu");
    platform::SceneManager::UnregisterScene("Yard");
}

TEST_F(CrossPromoShowTest, AFirstPositionedNativeShowMakesFillsAndPlacesTheView) {
    ASSERT_TRUE(ads_->ShowNativeAdWithPosition(330.0f, 240.0f));
    std::vector<VantorAdsNative*> views = Views<VantorAdsNative>();
    ASSERT_EQ(views.size(), 1u);
    VantorAdsNative* view = views[0];
    const AdData* shown = nullptr;
    // The game is found by the name in the view, since the show has already requested the next
    // game and the current position may have moved on.
    for (const AdData& game : ads_->adData)
        if (game.name == view->appName) shown = &game;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(view->Components.Name->text(), shown->name);
    EXPECT_EQ(view->appURL, shown->downloadLink);
    EXPECT_FALSE(view->Components.PromoText->text().empty());
    ASSERT_TRUE(ads_->nativeIcon && ads_->nativeAdImage);
    EXPECT_EQ(view->Components.Icon->texture(), ads_->nativeIcon);
    EXPECT_EQ(view->Components.AdImage->texture(), ads_->nativeAdImage);
    EXPECT_GT(ads_->nativeIcon->Width(), 0);
    ASSERT_TRUE(view->NativeObject);
    // The rectangle gives a corner and a size, while the position passed to the show is the middle
    // of the view. Hence half the width and height are added before comparing with 330 and 240.
    const platform::Rect placed = view->NativeObject->CanvasRect();
    EXPECT_FLOAT_EQ(placed.x + placed.width / 2.0f, 330.0f);
    EXPECT_FLOAT_EQ(placed.y + placed.height / 2.0f, 240.0f);
}

// Showing one format releases the previous texture of each field it fills, even when a view of
// its sibling format still shows it; DestroyAd releases the fields of its format.
TEST_F(CrossPromoShowTest, AShowReleasesThePreviousTexturesOfItsFieldsAndDestroyAdReleasesThem) {
    ASSERT_TRUE(ads_->ShowNativeAd());
    // These copies keep the texture objects alive after VantorAds drops them, so IsReleased can
    // still be asked.
    const Texture nativeIcon = ads_->nativeIcon;
    const Texture nativeImage = ads_->nativeAdImage;
    ASSERT_TRUE(ads_->ShowNativeVideoAd());
    // Both native formats fill the nativeIcon field, so the second show releases the icon that the
    // first view still uses.
    EXPECT_TRUE(nativeIcon->IsReleased());
    EXPECT_FALSE(nativeImage->IsReleased()) << "the native video does not touch the picture";
    EXPECT_FALSE(ads_->nativeIcon->IsReleased());

    struct Case {
        AdTypes format;
        // Pointers to members, so that one loop can read the field before DestroyAd and check it
        // again afterwards.
        std::vector<Texture VantorAds::*> fields;
    };
    // The shows below need their formats ready again.
    ASSERT_TRUE(StepUntil([&] { return AllReady(); }));
    ads_->ShowIconAd();
    ads_->ShowBannerAd();
    ASSERT_TRUE(ads_->ShowInterstitialAd());
    // NATIVEVIDEO needs no show in this block: the two native shows at the top already filled both
    // of its fields.
    const std::vector<Case> cases = {
        {AdTypes::ICON, {&VantorAds::icon}},
        {AdTypes::BANNER, {&VantorAds::bannerIcon}},
        {AdTypes::INTERSTITIAL, {&VantorAds::interstitialIcon, &VantorAds::interstitialAdImage}},
        {AdTypes::NATIVEVIDEO, {&VantorAds::nativeIcon, &VantorAds::nativeAdImage}},
    };
    for (const Case& c : cases) {
        std::vector<Texture> held;
        for (Texture VantorAds::*field : c.fields) {
            ASSERT_TRUE(ads_->*field) << Shared::NameOf(c.format);
            held.push_back(ads_->*field);
        }
        ads_->DestroyAd(c.format);
        // Two separate effects: the texture is released, and the field no longer points to it.
        for (std::size_t i = 0; i < held.size(); ++i) {
            EXPECT_TRUE(held[i]->IsReleased()) << Shared::NameOf(c.format);
            EXPECT_FALSE(ads_->*c.fields[i]) << Shared::NameOf(c.format);
        }
    }
    Step(1);
    EXPECT_TRUE(Views<VantorAdsIcon>().empty());
    EXPECT_TRUE(Views<VantorAdsBanner>().empty());
    EXPECT_TRUE(Views<VantorAdsInterstitial>().empty());
    EXPECT_TRUE(Views<VantorAdsNativeVideo>().empty());
    EXPECT_EQ(Views<VantorAdsNative>().size(), 1u) << "NATIVEVIDEO leaves the still native view";
}

// Without a server: the templates each orientation loads.
class VantorAdsTemplateTest : public VantorAdsTest {};

TEST_F(VantorAdsTemplateTest, EachOrientationLoadsItsOwnSevenViewsWithTheirComponents) {
    struct Case {
        Shared::Orientation orientation;
        const char* folder;
        glm::vec2 resolution;
    };
    // The same seven views with width and height swapped, so a template taken from the wrong
    // folder fails on its resolution.
    for (const Case& c : {Case{Shared::Orientation::Landscape, "Landscape", {1280.0f, 720.0f}},
                          Case{Shared::Orientation::Portrait, "Portrait", {720.0f, 1280.0f}}}) {
        Shared::SharedUtils::GameOrientation = c.orientation;
        // Reads the orientation set just before. Templates cached earlier stay as they are until
        // this is called again.
        ads_->CacheAdTemplates();
        const std::string base =
            std::string("VantorInteractive/Adwright/VantorAds/Views/") + c.folder;
        EXPECT_EQ(ads_->IconAdTemplate, platform::Template::Find(base + "/IconAd"));
        EXPECT_EQ(ads_->VideoAdTemplate, platform::Template::Find(base + "/VideoAd"));
        // The second argument is a null pointer that only carries the view's type and is never
        // read. A fatal assertion in here leaves the lambda, not the test, so the remaining
        // templates are still checked.
        auto check = [&](const platform::Template* from, auto* type) {
            using View = std::remove_pointer_t<decltype(type)>;
            ASSERT_NE(from, nullptr) << c.folder;
            platform::GameObject* root = platform::Instantiate(*from);
            ASSERT_NE(root, nullptr);
            EXPECT_NE(root->GetComponent<View>(), nullptr) << c.folder << " " << from->name();
            auto* canvas = root->GetComponent<platform::Canvas>();
            ASSERT_NE(canvas, nullptr);
            EXPECT_EQ(canvas->referenceResolution(), c.resolution) << c.folder;
            // Removed at once, so no instance is left over when the next template is tried.
            platform::Object::DestroyImmediate(root);
        };
        check(ads_->IconAdTemplate, static_cast<VantorAdsIcon*>(nullptr));
        check(ads_->BannerAdTemplate, static_cast<VantorAdsBanner*>(nullptr));
        check(ads_->InterstitialAdTemplate, static_cast<VantorAdsInterstitial*>(nullptr));
        check(ads_->InterstitialVideoAdTemplate, static_cast<VantorAdsInterstitialVideo*>(nullptr));
        check(ads_->NativeAdTemplate, static_cast<VantorAdsNative*>(nullptr));
        check(ads_->NativeVideoAdTemplate, static_cast<VantorAdsNativeVideo*>(nullptr));
        check(ads_->VideoAdTemplate, static_cast<VantorAdsVideo*>(nullptr));
    }
    // The orientation is static and would otherwise stay Portrait for later tests.
    Shared::SharedUtils::GameOrientation = Shared::Orientation::Landscape;
}

TEST_F(VantorAdsTemplateTest, AGameWithoutPromoMessagesGetsAnEmptyPromoText) {
    // Position 0 has no message list, position 1 has a list of one, so only that message can come
    // out. Position 7 lies beyond the two entries and must give an empty text instead of reading
    // past the end.
    ads_->adData.resize(2);
    ads_->adData[1].promoMessage = std::vector<std::string>{"Only one"};
    EXPECT_EQ(ads_->GetPromoText(0), "");
    EXPECT_EQ(ads_->GetPromoText(1), "Only one");
    EXPECT_EQ(ads_->GetPromoText(7), "");
}

}  // namespace
}  // namespace VantorInteractive::VantorAds::test
