#pragma once
// The whole cross-promotion as the game runs it: the wrapper with analytics, its VantorAds
// configured by the real kit-server program with its demo data on 127.0.0.1, every format
// switched on and ready, videos decoded in lockstep with the virtual clock. The store page
// opener is recorded instead of run.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../AdwrightFixture.h"
#include "VantorInteractive/Adwright/AWSettings.h"
#include "VantorInteractive/Adwright/Adwright.h"
#include "VantorInteractive/Adwright/VantorAds/VantorAds.h"
#include "VantorInteractive/Shared/EnumNames.h"
#include "VantorInteractive/Shared/SharedUtils.h"
#include "VantorInteractive/Tamber/TMBServerSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/net/HttpClient.h"
#include "platform/services/VideoPlayer.h"
#include "server/support/KitServerProcess.h"
#include "support/SpawnRecorder.h"
#include "support/TempFolder.h"

namespace VantorInteractive::VantorAds::test {

class CrossPromoShowTest : public Adwright::test::AdwrightTest {
protected:
    static constexpr const char* kSignature = "QvLmTrWbXeNcYkHsPdGaJuZoRiFtMlBnVcEqKwSx";

    void SetUp() override {
        AdwrightTest::SetUp();
        platform::VideoPlayer::SetLockstep(true);
        Shared::SharedUtils::ProjectID = 1042;
        Shared::SharedUtils::Signature = kSignature;
        Shared::SharedUtils::Platform = Shared::Platforms::Google;
        Shared::SharedUtils::Brand = Shared::Brands::Quorlane;
        Shared::SharedUtils::Category = Shared::ProjectCategory::Simulation;
        server_ = std::make_unique<KitServerProcess>(
            KIT_SERVER_PROGRAM,
            std::vector<std::string>{"--demo", "--data", (folder_.Path() / "server").string(),
                                     "--port", "0", "--rate-limit", "0"});
        ASSERT_EQ(Tamber::Settings::TMBServerSettings::PointAt("http://127.0.0.1:" +
                                                               std::to_string(server_->Port())),
                  "");
        Adwright::AWSettings& settings = Adwright::AWSettings::Instance();
        settings.EnableTimer = false;
        for (bool* format :
             {&settings.enableIconAd, &settings.enableBannerAd, &settings.enableInterstitialAd,
              &settings.enableIntersitialVideoAd, &settings.enableVideoAd, &settings.enableNativeAd,
              &settings.enableNativeVideoAd})
            *format = true;
        wrapper_ = InitializedWrapper();
        wrapper_->StartAnalytics();
        ads_ = wrapper_->_VantorAds.Get();
        ASSERT_NE(ads_, nullptr);
        ASSERT_TRUE(StepUntil([&] { return AllReady(); })) << "the demo creatives did not arrive";
    }
    void TearDown() override {
        VantorAds::OnVideoAdReady.RemoveAllListeners();
        VantorAds::OnAdsInitialized.RemoveAllListeners();
        platform::VideoPlayer::SetLockstep(false);
        AdwrightTest::TearDown();
    }

    bool AllReady() const {
        return ads_->isIconAdReady && ads_->isBannerAdReady && ads_->isInterstitialAdReady &&
               ads_->isInterstitialVideoAdReady && ads_->isVideoAdReady && ads_->isNativeAdReady &&
               ads_->isNativeVideoAdReady;
    }

    // Steps frames until `done` holds or `seconds` of unscaled time have passed, leaving the
    // loopback network a moment each frame.
    template <class Done>
    bool StepUntil(Done done, double seconds = 120.0) {
        const double end = platform::Time::UnscaledTimeAsDouble() + seconds;
        while (!done()) {
            if (platform::Time::UnscaledTimeAsDouble() >= end) return false;
            Step(1);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return true;
    }

    // The analytics' log lines for one format's displays or clicks, optionally of one game.
    int Reported(Shared::AdTypes adType, const char* verb, const std::string& game = "") const {
        return Lines("GameAnalytics: VantorAds [" + std::string(Shared::NameOf(adType)) +
                     "] : " + verb + " -> Application Name : " + game);
    }

    template <class View>
    static std::vector<View*> Views() {
        return platform::GameObject::FindObjectsOfType<View>();
    }

    platform::TempFolder folder_;
    std::unique_ptr<KitServerProcess> server_;
    support::SpawnRecorder opener_;
    Adwright::Adwright* wrapper_ = nullptr;
    VantorAds* ads_ = nullptr;
};

}  // namespace VantorInteractive::VantorAds::test
