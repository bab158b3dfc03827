#pragma once
// The test ad network: the desktop's stand-in for the ad-mediation SDK. It never contacts
// anything; it answers as a network would, after a delay and with a fill rate
// (TestAdSettings), and shows clearly labelled test creatives.
//
// Answers and events. A call changes the state at once (what IsInterstitialReady, Banner,
// ShownAd read), but every event it leads to is raised later, by Poll, which the frame
// function runs once a frame: handlers never run inside the call that caused them, so they
// see a state that is complete. Events are raised in the order things happened; an event
// queued by a handler waits for the next frame.
//
// Before Init every ad call is refused with a warning and raises nothing, as a real SDK that
// is not initialised. Consent, the integration check and the pause flag are only recorded.
//
// Banners. A load answers with OnBannerLoaded or OnBannerLoadFailed. A loaded banner shows at
// once, as the SDK places it, unless hidden; HideBanner keeps it loaded but invisible (also
// while it loads, and through a new load), DisplayBanner shows it again, DestroyBanner
// removes it (a load under way answers nothing). A second load replaces the banner.
//
// Full-screen ads. A ready interstitial or an available rewarded video is shown with its Show
// call; the front-end draws ShownAd (label "Test ad") and offers a close control once
// IsCloseAvailable, which calls CloseShownAd. With an auto-close time set (headless runs) the
// ad also closes itself after that long. One ad shows at a time; showing with nothing loaded
// logs a warning and raises nothing.
//
// Rewarded videos load by themselves: one is loaded after Init and again after each close,
// and a load without fill is retried. Availability is false while one shows. A video shown
// for at least the minimum time raises OnRewardedVideoRewarded, then OnRewardedVideoClosed;
// closed sooner, only the latter.
//
// Fill is drawn from the engine's Random when a load starts, so `--seed` replays it. All
// times are unscaled. Main thread only.

#include <optional>
#include <string>

#include "platform/core/Event.h"
#include "platform/services/AdSdkTypes.h"
#include "platform/services/TestAdSettings.h"

namespace platform {

enum class TestAdFormat { Interstitial, RewardedVideo };

struct BannerStatus {
    bool loading = false;
    bool loaded = false;
    bool visible = false;  // loaded and not hidden
    AdBannerSize size = AdBannerSize::BANNER;
    AdBannerPosition position = AdBannerPosition::BOTTOM;
};

// The full-screen ad the front-end draws.
struct ShownTestAd {
    TestAdFormat format = TestAdFormat::Interstitial;
    std::string creative;   // which test creative is up
    std::string label;      // AdNetwork::kTestAdLabel
    std::string placement;  // a rewarded video's placement; empty for an interstitial
    double shownAt = 0.0;   // Time::UnscaledTimeAsDouble() when it came up
};

class AdNetwork {
public:
    static constexpr const char* kTestAdLabel = "Test ad";
    static constexpr const char* kInterstitialCreative = "Test interstitial";
    static constexpr const char* kRewardedVideoCreative = "Test rewarded video";
    static constexpr int kNoFillCode = 1;
    static constexpr const char* kNoFillDescription = "No fill";

    // Applies from the next load or show; numbers out of range are corrected (logged).
    static void Configure(const TestAdSettings& settings);
    static const TestAdSettings& Settings();

    static void SetConsent(bool consent);
    static std::optional<bool> Consent();  // empty before SetConsent
    static void ValidateIntegration();
    static bool IntegrationValidated();
    // An empty key is refused (logged); a second Init is ignored (logged).
    static void Init(const std::string& appKey);
    static bool IsInitialised();
    static const std::string& AppKey();
    static void OnApplicationPause(bool paused);
    static bool IsApplicationPaused();

    static void LoadBanner(AdBannerSize size, AdBannerPosition position);
    static void DisplayBanner();
    static void HideBanner();
    static void DestroyBanner();
    static BannerStatus Banner();

    // Ignored while a load is under way; when one is ready, OnInterstitialReady comes again.
    static void LoadInterstitial();
    static bool IsInterstitialReady();
    static void ShowInterstitial();

    static bool IsRewardedVideoAvailable();
    // An empty name shows the settings' placement.
    static void ShowRewardedVideo(const std::string& placementName = {});

    // The ad showing, or null.
    static const ShownTestAd* ShownAd();
    // How long the ad has shown, in unscaled seconds; 0 with none.
    static double ShownAdSeconds();
    static bool IsCloseAvailable();
    // The close control: closes the ad showing. Nothing showing, or the control not there
    // yet, is logged and ignored.
    static void CloseShownAd();

    static Event<>& OnBannerLoaded();
    static Event<const AdError&>& OnBannerLoadFailed();
    static Event<>& OnInterstitialReady();
    static Event<const AdError&>& OnInterstitialLoadFailed();
    static Event<>& OnInterstitialClosed();
    static Event<const AdPlacement&>& OnRewardedVideoRewarded();
    static Event<>& OnRewardedVideoClosed();
    static Event<bool>& OnRewardedVideoAvailabilityChanged();

    // Answers the loads that are due, closes an ad whose auto-close time has come, then
    // raises the events waiting. The frame function calls it once a frame.
    static void Poll();

    // Back to a new process: nothing initialised or loaded, default settings, no handlers.
    static void Reset();
};

}  // namespace platform
