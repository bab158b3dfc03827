/*
 * Runs the advertising wrapper, which outlives scene changes and passes requests on to the ad
 * network, cross-promotion and analytics. Start-up goes in stages: Initialize adds the privacy
 * component, StartMediation fetches keys from the server, InitializeMediation starts the network
 * with the keys then in the settings, and a delayed call requests the first ads and adds
 * analytics. Network events set the loaded flags that the banner and interstitial methods test.
 * The canShowAd gate and the full-screen check are shared by network and cross-promotion
 * interstitials, so one kind holds back the other.
 */
#include "VantorInteractive/Adwright/Adwright.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "VantorInteractive/Adwright/AWSettings.h"
#include "VantorInteractive/Adwright/AW_GameAnalytics.h"
#include "VantorInteractive/Adwright/AW_PrivacyConsent.h"
#include "VantorInteractive/Adwright/AdIdData.h"
#include "VantorInteractive/Adwright/BannerData.h"
#include "VantorInteractive/Adwright/ConsentTemplates.h"
#include "VantorInteractive/Adwright/GameAnalyticsTemplate.h"
#include "VantorInteractive/Adwright/VantorAds/VantorAds.h"
#include "VantorInteractive/Adwright/VantorAds/VantorAdsInterstitial.h"
#include "VantorInteractive/Adwright/VantorAds/VantorAdsInterstitialVideo.h"
#include "VantorInteractive/Shared/EnumNames.h"
#include "VantorInteractive/Shared/JsonHelper.h"
#include "VantorInteractive/Shared/SharedUtils.h"
#include "VantorInteractive/Tamber/TMBServerSettings.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/io/StoredSettings.h"
#include "platform/net/AbortUnlessDone.h"
#include "platform/net/HttpForm.h"
#include "platform/net/HttpRequest.h"
#include "platform/services/AdNetwork.h"

namespace VantorInteractive::Adwright {

using Shared::SharedUtils;

namespace {

constexpr std::string_view kInterstitialTimer = "Cannot show interstitial before 30 seconds !";
constexpr std::string_view kFullScreenAdShows =
    "Cannot show an interstitial while another one shows !";
constexpr std::string_view kCrossPromoTimer =
    "Cannot show crosspromo interstitial before 30 seconds !";

platform::HttpForm MediationForm() {
    platform::HttpForm form;
    form.AddField("Signature", AWSettings::GetSignature());
    form.AddField("ProjectId", SharedUtils::ProjectID);
    form.AddField("Platform", Shared::NameOf(AWSettings::GetPlatform()));
    return form;
}

// The reply's lines; a carriage return before a line feed belongs to the separator.
std::vector<std::string> SplitLines(const std::string& body) {
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    // The <= lets a final line feed, or an empty body, yield a last empty line: "a\r\nb\n" gives
    // "a", "b" and "". After the last line end is body.size(), so start moves one past it and the
    // loop stops.
    while (start <= body.size()) {
        std::string::size_type end = body.find('\n', start);
        if (end == std::string::npos) end = body.size();
        std::string line = body.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

}  // namespace

// The first wrapper keeps the role; a later one is destroyed before it registers anything. For the
// survivor the ad gate starts closed when the timer is on and open when it is off.
void Adwright::Awake() {
    if (Instance && Instance.Get() != this) {
        platform::Object::DestroyImmediate(gameObject());
        return;
    }
    Instance = this;
    // The dialogue and analytics templates must be there before start-up looks them up.
    ConsentTemplates::RegisterIfMissing();
    GameAnalyticsTemplate::RegisterIfMissing();
    // The asset's length: the server's value is not in yet.
    adTimer = AWSettings::Instance().TimerValue;
    if (AWSettings::IsAdTimerEnabled()) {
        canShowAd = false;
        adTimerRoutine_ = StartRoutine(StartAdTimer());
    } else {
        canShowAd = true;
    }
    platform::Application::OnApplicationPause().AddListener(this, &Adwright::OnApplicationPause);
    // The timer, the fetch and the ad components live on this object, so it must survive scene
    // loads.
    platform::DontDestroyOnLoad(gameObject());
}

// A duplicate destroyed in Awake never added the listener, so it has nothing to remove.
void Adwright::OnDestroy() {
    if (Instance.Get() != this) return;
    platform::Application::OnApplicationPause().RemoveListener(this, &Adwright::OnApplicationPause);
}

void Adwright::ResetForTests() {
    Instance = nullptr;
    OnMediationInitialized.RemoveAllListeners();
    OnBannerAdLoaded.RemoveAllListeners();
    OnRewardedVideoCompleted.RemoveAllListeners();
}

// ---- Start-up ----

void Adwright::Initialize() {
    // The privacy component marks that start-up has begun. AdsManager calls Initialize on each
    // request it refuses for want of initialization, and those repeats must not begin a second
    // privacy step.
    if (GetComponent<AW_PrivacyConsent>()) return;
    _Privacy = gameObject()->AddComponent<AW_PrivacyConsent>();
    _Privacy->InitializePrivacy();
}

// Returns once the request is under way; FetchMediationData carries start-up on from there. When
// that fetch has ended, another call fetches again, which is why the subscription, cross-promotion
// and analytics steps each guard against running twice.
void Adwright::StartMediation() {
    // Hiding the dialogue again while the request is out must not send a second one.
    if (fetching_) return;
    SharedUtils::ShowMessage_AW("Initializing Mediation!");
    fetching_ = true;
    StartRoutine(FetchMediationData());
}

platform::Routine Adwright::FetchMediationData() {
    SharedUtils::ShowMessage_AW("Fetching mediation data from server !");
    platform::HttpRequest request = platform::HttpRequest::Post(
        Tamber::Settings::TMBServerSettings::GetKitServer() + kMediationPath, MediationForm());
    platform::AbortUnlessDone guard(request);
    request.Send();
    co_await request;
    if (request.Result() != platform::HttpResult::Success)
        SharedUtils::ShowError_AW(request.Error());
    else
        ApplyMediationReply(request.Text());
    fetching_ = false;
    // A refused or failed request continues with the keys already in the settings asset.
    InitializeMediation();
}

// All or nothing: each failing check returns before the settings are changed, so a bad reply
// leaves the keys and adTimer as they were. A usable reply has banner data as JSON on its first
// line and ad ids on its second; further lines are ignored. The refusal words are looked for in
// the whole body, so a good reply must not contain them even inside a value.
bool Adwright::ApplyMediationReply(const std::string& body) {
    if (body.find("Failed") != std::string::npos || body.find("Invalid") != std::string::npos) {
        SharedUtils::ShowError_AW(body);
        return false;
    }
    if (body.find("No Data") != std::string::npos) {
        SharedUtils::ShowError_AW(
            "Mediation data is not available on the server for this project!");
        return false;
    }
    std::vector<std::string> lines = SplitLines(body);
    // A body without a line feed gives a single line and ends here; otherwise lines[1] below would
    // be read past the end.
    if (lines.size() < 2) {
        SharedUtils::ShowError_AW(
            "Mediation data from server has fewer than two lines; keeping the shipped keys: " +
            body);
        return false;
    }
    std::optional<std::vector<BannerData>> banners =
        Shared::JsonHelper::FromJson<BannerData>(lines[0]);
    if (!banners) {
        SharedUtils::ShowError_AW(
            "Mediation data from server has unreadable banner data; keeping the shipped keys: " +
            lines[0]);
        return false;
    }
    std::optional<std::vector<AdIdData>> ids = Shared::JsonHelper::FromJson<AdIdData>(lines[1]);
    if (!ids) {
        SharedUtils::ShowError_AW(
            "Mediation data from server has unreadable ad ids; keeping the shipped keys: " +
            lines[1]);
        return false;
    }
    AWSettings::SetMediationDataFromServer(*banners, *ids);
    // A wait already running keeps its old length; the new value counts from the next
    // ResetAdTimer.
    adTimer = AWSettings::GetAdTimer();
    SharedUtils::ShowMessage_AW("Mediation data fetched from server !");
    return true;
}

// Runs after each fetch, good or bad. Without a key IsInitialized is false and AdsManager keeps
// refusing requests, but cross-promotion and the delayed first requests are started in both cases.
void Adwright::InitializeMediation() {
    SetMediationKey();
    if (MED_KEY.empty()) {
        IsInitialized = false;
        SharedUtils::ShowError_AW("Mediation key is empty. Aborting initialization !");
    } else {
        IsInitialized = true;
        // Listeners run before consent is passed on and before Init, so they must not count on the
        // network having been started.
        if (OnMediationInitialized.HasListeners()) OnMediationInitialized.Invoke();
        // Consent is read and handed over before Init, so the network has the player's answer when
        // it starts.
        SetGDPRConsent();
        platform::AdNetwork::SetConsent(ConsentGiven);
        if (AWSettings::GetValidation()) platform::AdNetwork::ValidateIntegration();
        platform::AdNetwork::Init(MED_KEY);
        SubscribeNetworkEvents();
    }
    StartCrosspromo();
    // Game time, unlike the ad timer: the first requests wait for a paused game too.
    Invoke(&Adwright::LoadConsentView, kLoadConsentViewDelay);
}

void Adwright::SubscribeNetworkEvents() {
    // Once per wrapper: a second initialisation must not double every event's handling.
    if (networkEventsSubscribed_) return;
    networkEventsSubscribed_ = true;
    platform::AdNetwork::OnBannerLoaded().AddListener(this, &Adwright::HandleBannerLoaded);
    platform::AdNetwork::OnBannerLoadFailed().AddListener(this, &Adwright::HandleBannerLoadFailed);
    platform::AdNetwork::OnInterstitialReady().AddListener(this,
                                                           &Adwright::HandleInterstitialReady);
    platform::AdNetwork::OnInterstitialClosed().AddListener(this,
                                                            &Adwright::HandleInterstitialClosed);
    platform::AdNetwork::OnRewardedVideoAvailabilityChanged().AddListener(
        this, &Adwright::HandleRewardedVideoAvailabilityChanged);
    platform::AdNetwork::OnRewardedVideoRewarded().AddListener(
        this, &Adwright::HandleRewardedVideoRewarded);
}

// Google, Amazon and UDP share one key; Apple has its own. InitializeMediation calls this first,
// so a key that has just come from the server is the one used.
void Adwright::SetMediationKey() {
    switch (AWSettings::GetPlatform()) {
        case Shared::Platforms::Google:
        case Shared::Platforms::Amazon:
        case Shared::Platforms::UDP:
            MED_KEY = AWSettings::GetMediationKey_Google();
            break;
        case Shared::Platforms::Apple:
            MED_KEY = AWSettings::GetMediationKey_Apple();
            break;
    }
}

// Only a stored 1 counts as consent: a stored 2, or the 0 read when the key is absent, gives
// false.
void Adwright::SetGDPRConsent() {
    ConsentGiven = platform::StoredSettings::GetInt(AW_PrivacyConsent::kConsentKey, 0) ==
                   AW_PrivacyConsent::kConsentGiven;
}

void Adwright::StartCrosspromo() {
    // InitializeMediation can run more than once; the component's presence keeps cross-promotion
    // from being added and initialized again.
    if (GetComponent<VantorAds::VantorAds>()) return;
    SharedUtils::ShowMessage_AW("Initializing Crosspromo!");
    auto* added = gameObject()->AddComponent<VantorAds::VantorAds>();
    _VantorAds = added;
    added->Initialize();
}

// No view is loaded here: this makes the first banner and interstitial requests and starts
// analytics. Analytics events sent earlier are dropped, since _GameAnalytics is not set until now.
void Adwright::LoadConsentView() {
    RequestBanner();
    RequestInterstitial();
    StartAnalytics();
}

void Adwright::StartAnalytics() {
    if (GetComponent<AW_GameAnalytics>()) return;
    SharedUtils::ShowMessage_AW("Initializing Analytics !");
    _GameAnalytics = gameObject()->AddComponent<AW_GameAnalytics>();
    _GameAnalytics->InitializeAnalytics();
}

// ---- Ad timer ----

platform::Routine Adwright::StartAdTimer() {
    // Real time keeps the wait going while the game is paused or slowed by the consent dialogue.
    // With adTimer at 30 the gate opens after 30 real seconds, whatever the time scale.
    co_await platform::WaitForSecondsRealtime(adTimer);
    canShowAd = true;
}

// Closes the gate and begins a full new wait; with the timer off, canShowAd is left alone. The old
// wait has to be stopped: one of 30 seconds begun 25 seconds ago would open the gate again after
// 5.
void Adwright::ResetAdTimer() {
    if (!AWSettings::IsAdTimerEnabled()) return;
    canShowAd = false;
    // A timer still running from before would open the gate early.
    if (adTimerRoutine_) StopRoutine(adTimerRoutine_);
    adTimerRoutine_ = StartRoutine(StartAdTimer());
}

bool Adwright::CanShowAd() {
    return Instance && Instance->canShowAd;
}

// ---- Network ads ----

void Adwright::RequestBanner() {
    // Dropped before the load starts, so no caller takes the old banner for the new one.
    isBannerLoaded = false;
    SharedUtils::ShowMessage_AW("Requesting Banner.");
    platform::AdNetwork::LoadBanner(AWSettings::GetBannerSize(), AWSettings::GetBannerPosition());
}

void Adwright::ShowBanner() {
    // A call that finds no loaded banner only requests one. That banner is hidden when it arrives,
    // so a later ShowBanner is needed to make it visible.
    if (!isBannerLoaded) {
        RequestBanner();
        return;
    }
    SharedUtils::ShowMessage_AW("Showing Banner.");
    platform::AdNetwork::DisplayBanner();
}

void Adwright::HideBanner() {
    SharedUtils::ShowMessage_AW("Destroying Banner.");
    platform::AdNetwork::DestroyBanner();
    // A fresh banner loads hidden at once, ready for the next ShowBanner.
    RequestBanner();
}

// Asking has a side effect: while no banner is loaded, each call sends a new load request.
// IsInterstitialAvailable works the same way.
bool Adwright::IsBannerAvailable() {
    if (!isBannerLoaded) RequestBanner();
    return isBannerLoaded;
}

void Adwright::RequestInterstitial() {
    isInterstitialLoaded = false;
    SharedUtils::ShowMessage_AW("Requesting Interstitial.");
    platform::AdNetwork::LoadInterstitial();
}

bool Adwright::IsInterstitialAvailable() {
    if (!isInterstitialLoaded) RequestInterstitial();
    return isInterstitialLoaded;
}

// The ad timer starts only when a full-screen ad closes, so two requests close together (the
// double request after a task's result, a network and a cross-promotion placement) would stack
// a second full-screen ad on the first.
bool Adwright::RefuseWhileFullScreenAdShows() const {
    // A cross-promotion ad counts as showing for as long as either of its view references is set.
    const bool crossPromoShows =
        _VantorAds && (_VantorAds->interstitialAdView || _VantorAds->interstitialVideoAdView);
    if (!platform::AdNetwork::ShownAd() && !crossPromoShows) return false;
    SharedUtils::ShowMessage_AW(kFullScreenAdShows);
    return true;
}

// True means the network was told to show the ad, not that it has appeared. The loaded flag is not
// cleared here; that happens when the ad closes and HandleInterstitialClosed requests the next
// one.
bool Adwright::ShowInterstitial() {
    if (!canShowAd) {
        SharedUtils::ShowMessage_AW(kInterstitialTimer);
        return false;
    }
    if (RefuseWhileFullScreenAdShows()) return false;
    if (!isInterstitialLoaded) {
        RequestInterstitial();
        return false;
    }
    SharedUtils::ShowMessage_AW("Showing Interstitial.");
    platform::AdNetwork::ShowInterstitial();
    return true;
}

// Asks the network directly; the isRewardedVideoAvailable field only records what the last event
// said.
bool Adwright::IsRewardedVideoAvailable() {
    return platform::AdNetwork::IsRewardedVideoAvailable();
}

void Adwright::ShowRewardedVideo() {
    if (!IsRewardedVideoAvailable()) return;
    SharedUtils::ShowMessage_AW("Showing RewardedVideo.");
    platform::AdNetwork::ShowRewardedVideo();
}

void Adwright::HandleBannerLoaded() {
    SharedUtils::ShowMessage_AW("Banner Loaded.");
    isBannerLoaded = true;
    // A banner stays invisible until ShowBanner asks for it.
    platform::AdNetwork::HideBanner();
    if (OnBannerAdLoaded.HasListeners()) OnBannerAdLoaded.Invoke();
}

// The loaded flag is already false from RequestBanner. Nothing is retried here; the next
// ShowBanner, HideBanner or IsBannerAvailable asks again.
void Adwright::HandleBannerLoadFailed(const platform::AdError& error) {
    SharedUtils::ShowMessage_AW("Banner Failed to load: " + error.description);
}

void Adwright::HandleInterstitialReady() {
    SharedUtils::ShowMessage_AW("Interstitial Loaded.");
    isInterstitialLoaded = true;
}

// The wait counts from the closing of the ad, not from its showing, so a long ad does not use it
// up. The new request also clears the loaded flag of the ad just shown.
void Adwright::HandleInterstitialClosed() {
    ResetAdTimer();
    RequestInterstitial();
}

void Adwright::HandleRewardedVideoAvailabilityChanged(bool available) {
    isRewardedVideoAvailable = available;
    SharedUtils::ShowMessage_AW("RewardedVideo Loaded.");
}

void Adwright::HandleRewardedVideoRewarded(const platform::AdPlacement& /*placement*/) {
    SharedUtils::ShowMessage_AW("RewardedVideo completed.");
    if (OnRewardedVideoCompleted.HasListeners()) OnRewardedVideoCompleted.Invoke();
}

void Adwright::OnApplicationPause(bool paused) {
    // Pauses are passed on only once a mediation key was found; before that the network has not
    // been started.
    if (IsInitialized) platform::AdNetwork::OnApplicationPause(paused);
}

// ---- Consent ----

void Adwright::ShowConsentDialogue() {
    if (_Privacy) _Privacy->ShowConsent();
}

void Adwright::HideConsentDialogue() {
    if (_Privacy) _Privacy->HideConsent();
}

// ---- Cross-promotion ----

bool Adwright::IsCrossPromoInitialized() const {
    return _VantorAds && _VantorAds->isInitialized;
}

void Adwright::ShowCrosspromoIcon() {
    if (_VantorAds) _VantorAds->ShowIconAd();
}

void Adwright::HideCrosspromoIcon() {
    DestroyCrossPromo(Shared::AdTypes::ICON);
}

void Adwright::ShowCrosspromoBanner() {
    if (_VantorAds) _VantorAds->ShowBannerAd();
}

void Adwright::HideCrosspromoBanner() {
    DestroyCrossPromo(Shared::AdTypes::BANNER);
}

bool Adwright::CrossPromoTimerAllows() {
    if (canShowAd) return true;
    SharedUtils::ShowMessage_AW(kCrossPromoTimer);
    return false;
}

bool Adwright::ShowCrosspromoInterstitial() {
    // A false result lets the caller try another source: AdsManager tries the video, then this
    // still creative, then the network.
    if (!CrossPromoTimerAllows() || RefuseWhileFullScreenAdShows()) return false;
    if (!_VantorAds || !_VantorAds->isInterstitialAdReady) return false;
    _VantorAds->ShowInterstitialAd();
    return true;
}

bool Adwright::ShowCrosspromoInterstitialVideo() {
    if (!CrossPromoTimerAllows() || RefuseWhileFullScreenAdShows()) return false;
    if (!_VantorAds || !_VantorAds->isInterstitialVideoAdReady) return false;
    _VantorAds->ShowInterstitialVideoAd();
    return true;
}

void Adwright::ShowCrosspromoVideo() {
    if (_VantorAds) _VantorAds->ShowVideoAd();
}

void Adwright::ShowCrosspromoVideoWithPosition(float PosX, float PosY) {
    if (_VantorAds) _VantorAds->ShowVideoWithPosition(PosX, PosY);
}

void Adwright::HideCrosspromoVideo() {
    DestroyCrossPromo(Shared::AdTypes::VIDEO);
}

bool Adwright::ShowCrosspromoNativeAd() {
    // Native ads pass neither the timer nor the full-screen check; readiness alone decides.
    if (!_VantorAds || !_VantorAds->isNativeAdReady) return false;
    _VantorAds->ShowNativeAd();
    return true;
}

bool Adwright::ShowCrosspromoNativeAdWithPosition(float PosX, float PosY) {
    if (!_VantorAds || !_VantorAds->isNativeAdReady) return false;
    _VantorAds->ShowNativeAdWithPosition(PosX, PosY);
    return true;
}

bool Adwright::ShowCrosspromoNativeVideoAd() {
    if (!_VantorAds || !_VantorAds->isNativeVideoAdReady) return false;
    _VantorAds->ShowNativeVideoAd();
    return true;
}

// The cross-promotion places only its native view; the video creative shows in it.
bool Adwright::ShowCrosspromoNativeVideoAdWithPosition(float PosX, float PosY) {
    if (!_VantorAds || !_VantorAds->isNativeVideoAdReady) return false;
    _VantorAds->ShowNativeAdWithPosition(PosX, PosY);
    return true;
}

void Adwright::HideCrosspromoNativeAd() {
    DestroyCrossPromo(Shared::AdTypes::NATIVE);
}

void Adwright::HideCrosspromoNativeVideoAd() {
    DestroyCrossPromo(Shared::AdTypes::NATIVEVIDEO);
}

// The hide methods for cross-promotion end here; before StartCrosspromo has run there is nothing
// to destroy and the call does nothing.
void Adwright::DestroyCrossPromo(Shared::AdTypes adtype) {
    if (_VantorAds) _VantorAds->DestroyAd(adtype);
}

// ---- Analytics ----

void Adwright::SceneLoadEvent(const std::string& LevelName) {
    if (_GameAnalytics) _GameAnalytics->SceneLoadEvent(LevelName);
}

void Adwright::SceneLoadEvent(const std::string& LevelName, int LevelIndex) {
    if (_GameAnalytics) _GameAnalytics->SceneLoadEvent(LevelName, LevelIndex);
}

void Adwright::LevelStartEvent(int LevelIndex) {
    // The level index goes to analytics as decimal text, so level 7 is sent as "7".
    if (_GameAnalytics) _GameAnalytics->LevelStartEvent(std::to_string(LevelIndex));
}

void Adwright::LevelWinEvent(int LevelIndex) {
    if (_GameAnalytics) _GameAnalytics->LevelWinEvent(std::to_string(LevelIndex));
}

void Adwright::LevelFailedEvent(int LevelIndex) {
    if (_GameAnalytics) _GameAnalytics->LevelFailedEvent(std::to_string(LevelIndex));
}

void Adwright::CrossPromoAdDisplayed(Shared::AdTypes adType, const std::string& ApplicationName) {
    if (_GameAnalytics) _GameAnalytics->CrossPromoAdDisplayed(adType, ApplicationName);
}

void Adwright::CrossPromoAdClicked(Shared::AdTypes adType, const std::string& ApplicationName) {
    if (_GameAnalytics) _GameAnalytics->CrossPromoAdClicked(adType, ApplicationName);
}

}  // namespace VantorInteractive::Adwright
