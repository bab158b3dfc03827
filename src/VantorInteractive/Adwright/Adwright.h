#pragma once
// The ad-mediation wrapper: one persistent component that owns the start-up of everything
// advertising-related and hides the ad network behind a few calls.
//
// Start-up runs in a fixed order: consent (AW_PrivacyConsent, added by Initialize) → the
// mediation ids from the kit server (FetchMediationData) → the ad network's initialisation →
// the cross-promotion component → three seconds of game time later the first banner and
// interstitial requests and the analytics start (LoadConsentView). Every path that leaves
// mediation stopped for the run says why in the log.
//
// The ad timer spaces all interstitials, network and cross-promotion alike: it runs in real
// time, so a paused game (time scale near zero) still reaches the next ad on the clock.
// Banners, icons, videos and native ads ignore it.
//
// A later duplicate destroys its object at once. Main thread only; the ad network raises its
// events on the main thread from the frame.

#include <string>

#include "VantorInteractive/Shared/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/services/AdSdkTypes.h"

namespace VantorInteractive::VantorAds {
class VantorAds;
}

namespace VantorInteractive::Adwright {

class AW_PrivacyConsent;
class AW_GameAnalytics;

class Adwright : public platform::Component {
public:
    static constexpr const char* kMediationPath = "/aw/fetchServerAdIds.php";
    // Game time between mediation start-up and the first ad requests.
    static constexpr float kLoadConsentViewDelay = 3.0f;

    static inline platform::Ref<Adwright> Instance;
    static inline platform::Event<> OnMediationInitialized;
    static inline platform::Event<> OnBannerAdLoaded;
    static inline platform::Event<> OnRewardedVideoCompleted;

    bool IsInitialized = false;
    bool ConsentGiven = false;
    bool isBannerLoaded = false;
    bool isInterstitialLoaded = false;
    bool isRewardedVideoAvailable = false;
    std::string MED_KEY;
    float adTimer = 0.0f;
    bool canShowAd = false;
    platform::Ref<AW_PrivacyConsent> _Privacy;
    platform::Ref<VantorAds::VantorAds> _VantorAds;
    platform::Ref<AW_GameAnalytics> _GameAnalytics;

    void Awake() override;
    void OnDestroy() override;

    // Start-up. Initialize is effective once per run.
    void Initialize();
    void StartMediation();
    platform::Routine FetchMediationData();
    void InitializeMediation();
    void SetMediationKey();
    void SetGDPRConsent();
    void StartCrosspromo();
    void LoadConsentView();
    void StartAnalytics();

    // The ad timer.
    platform::Routine StartAdTimer();
    void ResetAdTimer();
    static bool CanShowAd();

    // Network ads.
    void RequestBanner();
    void ShowBanner();
    void HideBanner();
    bool IsBannerAvailable();
    void RequestInterstitial();
    bool IsInterstitialAvailable();
    bool ShowInterstitial();
    bool IsRewardedVideoAvailable();
    void ShowRewardedVideo();

    // Consent.
    void ShowConsentDialogue();
    void HideConsentDialogue();

    // Cross-promotion, forwarded to the cross-promotion component.
    bool IsCrossPromoInitialized() const;
    void ShowCrosspromoIcon();
    void HideCrosspromoIcon();
    void ShowCrosspromoBanner();
    void HideCrosspromoBanner();
    bool ShowCrosspromoInterstitial();
    bool ShowCrosspromoInterstitialVideo();
    void ShowCrosspromoVideo();
    void ShowCrosspromoVideoWithPosition(float PosX, float PosY);
    void HideCrosspromoVideo();
    bool ShowCrosspromoNativeAd();
    bool ShowCrosspromoNativeAdWithPosition(float PosX, float PosY);
    bool ShowCrosspromoNativeVideoAd();
    bool ShowCrosspromoNativeVideoAdWithPosition(float PosX, float PosY);
    void HideCrosspromoNativeAd();
    void HideCrosspromoNativeVideoAd();
    void DestroyCrossPromo(Shared::AdTypes adtype);

    // Analytics, forwarded once the analytics component exists and dropped before.
    void SceneLoadEvent(const std::string& LevelName);
    void SceneLoadEvent(const std::string& LevelName, int LevelIndex);
    void LevelStartEvent(int LevelIndex);
    void LevelWinEvent(int LevelIndex);
    void LevelFailedEvent(int LevelIndex);
    void CrossPromoAdDisplayed(Shared::AdTypes adType, const std::string& ApplicationName);
    void CrossPromoAdClicked(Shared::AdTypes adType, const std::string& ApplicationName);

    // The application went to the background (true) or came back (false).
    void OnApplicationPause(bool paused);

    // What FetchMediationData does with a reply body that arrived: the mediation settings take
    // a readable two-line reply; anything else is logged. True when applied.
    bool ApplyMediationReply(const std::string& body);

    // Forgets the instance and every handler of the static events (tests; a run starts so).
    static void ResetForTests();

private:
    bool RefuseWhileFullScreenAdShows() const;
    // Ad network events.
    void HandleBannerLoaded();
    void HandleBannerLoadFailed(const platform::AdError& error);
    void HandleInterstitialReady();
    void HandleInterstitialClosed();
    void HandleRewardedVideoAvailabilityChanged(bool available);
    void HandleRewardedVideoRewarded(const platform::AdPlacement& placement);
    void SubscribeNetworkEvents();
    bool CrossPromoTimerAllows();

    platform::RoutineHandle adTimerRoutine_{};
    bool fetching_ = false;
    bool networkEventsSubscribed_ = false;
};

}  // namespace VantorInteractive::Adwright
