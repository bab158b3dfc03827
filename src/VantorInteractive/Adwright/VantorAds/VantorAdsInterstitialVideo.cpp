/*
 * Plays a full-screen video ad and swaps to a still picture with a replay button at its end.
 * CreateAd points the player at the URL and starts preparing; OnVideoLoaded then starts playback
 * and the StartTimer countdown, and OnVideoEnded shows the still. CloseTimer is shared by both
 * routines: negative means playback has not begun, and from zero up it counts seconds of playback.
 */
#include "VantorInteractive/Adwright/VantorAds/VantorAdsInterstitialVideo.h"

#include <cmath>

#include "VantorInteractive/Adwright/Adwright.h"
#include "VantorInteractive/Adwright/VantorAds/VantorAds.h"

namespace VantorInteractive::VantorAds {

void VantorAdsInterstitialVideo::Awake() {
    player = GetComponentInChildren<platform::VideoPlayer>(true);
}

void VantorAdsInterstitialVideo::OnDestroy() {
    Unsubscribe();
}

// The three events hold handlers bound to this view, so they are dropped before it goes; otherwise
// the player could call into a destroyed object.
void VantorAdsInterstitialVideo::Unsubscribe() {
    platform::VideoPlayer* p = player.Get();
    if (!p) return;
    p->prepareCompleted.RemoveListener(this, &VantorAdsInterstitialVideo::OnVideoLoaded);
    p->loopPointReached.RemoveListener(this, &VantorAdsInterstitialVideo::OnVideoEnded);
    p->errorReceived.RemoveListener(this, &VantorAdsInterstitialVideo::OnVideoError);
}

void VantorAdsInterstitialVideo::CreateAd(const std::string& name, const std::string& promo,
                                          const std::string& url, const std::string& videoURL,
                                          VantorAds* vantorAds) {
    _vantorAds = vantorAds;
    // Keeps the surface the player draws into, because OnVideoEnded replaces it with the still
    // picture and ReplayVideo has to put it back.
    if (platform::RawImage* picture = Components.AdImage.Get())
        InterstitialVideoTex = picture->texture();
    if (platform::GameObject* loader = LoaderPanel.Get()) loader->SetActive(true);
    if (platform::GameObject* replay = ReplayButton.Get()) replay->SetActive(false);
    appURL = url;
    appName = name;
    Show(Components.Icon.Get(), vantorAds->interstitialIcon);
    // Marks playback as not begun; WaitForPlayback reads this sign, so it must be reset before
    // that routine starts.
    CloseTimer = -1.0f;
    if (platform::VideoPlayer* p = player.Get()) {
        p->source = platform::VideoSource::Url;
        p->url = videoURL;
        p->prepareCompleted.AddListener(this, &VantorAdsInterstitialVideo::OnVideoLoaded);
        // Removed before it is added, so a refill does not leave the error handler registered
        // twice.
        p->errorReceived.RemoveListener(this, &VantorAdsInterstitialVideo::OnVideoError);
        p->errorReceived.AddListener(this, &VantorAdsInterstitialVideo::OnVideoError);
        p->Prepare();
    }
    Show(Components.Name.Get(), name);
    Show(Components.PromoText.Get(), promo);
    SetShown(Components.CloseBtn.Get(), false);
    SetAppRating();
    BindOnce(Components.DownloadBtn.Get(), this, &VantorAdsInterstitialVideo::OpenURL);
    BindOnce(Components.CloseBtn.Get(), this, &VantorAdsInterstitialVideo::CloseInterstitial);
    StartRoutine(WaitForPlayback());
    ReportDisplay(Shared::AdTypes::INTERSTITIALVIDEO);
}

void VantorAdsInterstitialVideo::OnVideoLoaded(platform::VideoPlayer& source) {
    if (platform::GameObject* loader = LoaderPanel.Get()) loader->SetActive(false);
    source.Play();
    if (platform::GameObject* replay = ReplayButton.Get()) replay->SetActive(false);
    source.loopPointReached.AddListener(this, &VantorAdsInterstitialVideo::OnVideoEnded);
    // Zero or more tells WaitForPlayback that the video started, so its fallback leaves the close
    // button alone.
    CloseTimer = 0.0f;
    videoTimer = videoMaxTimer = source.length();
    // The handler serves one preparation only; CreateAd registers it again for the next one.
    source.prepareCompleted.RemoveListener(this, &VantorAdsInterstitialVideo::OnVideoLoaded);
    adStarted = true;
    StartRoutine(StartTimer());
}

platform::Routine VantorAdsInterstitialVideo::StartTimer() {
    while (adStarted) {
        co_await platform::WaitForSecondsRealtime(1.0f);
        CloseTimer += 1.0f;
        if (CloseTimer >= kCloseSeconds) ShowCloseButton();
        if (videoTimer > 0.0) {
            const platform::VideoPlayer* p = player.Get();
            // Remaining time is read from the player rather than counted down, so stalls are
            // respected: length 30 and position 12 give 18 left, a fill of 0.6 and the label 18.
            // Without a player the result is 0, and the next tick ends the loop.
            videoTimer = videoMaxTimer - (p ? p->time() : videoMaxTimer);
            if (platform::Image* fill = Components.CloseFill.Get())
                fill->SetFillAmount(static_cast<float>(videoTimer / videoMaxTimer));
            Show(VideoTimer.Get(), std::to_string(std::lround(videoTimer)));
        } else {
            videoTimer = 0.0;
            adStarted = false;
        }
    }
}

void VantorAdsInterstitialVideo::OnVideoEnded(platform::VideoPlayer& source) {
    source.loopPointReached.RemoveListener(this, &VantorAdsInterstitialVideo::OnVideoEnded);
    SetShown(VideoTimer.Get(), false);
    if (VantorAds* owner = _vantorAds.Get()) {
        Show(Components.AdBG.Get(), owner->interstitialAdImage);
        Show(Components.AdImage.Get(), owner->interstitialAdImage);
    }
    if (platform::GameObject* replay = ReplayButton.Get()) replay->SetActive(true);
}

void VantorAdsInterstitialVideo::ReplayVideo() {
    platform::VideoPlayer* p = player.Get();
    if (!p) return;
    p->Play();
    // Restarts the count, but a close button that is already showing stays up, as nothing here
    // hides it.
    CloseTimer = 0.0f;
    videoTimer = videoMaxTimer = p->length();
    if (platform::GameObject* replay = ReplayButton.Get()) replay->SetActive(false);
    SetShown(VideoTimer.Get(), true);
    Show(Components.AdBG.Get(), InterstitialVideoTex);
    Show(Components.AdImage.Get(), InterstitialVideoTex);
    // A replay pressed before the countdown of the first run ended keeps one countdown.
    StopAllRoutines();
    adStarted = true;
    StartRoutine(StartTimer());
    // A replay during playback finds the end handler still registered, so it is removed first to
    // keep a single one.
    p->loopPointReached.RemoveListener(this, &VantorAdsInterstitialVideo::OnVideoEnded);
    p->loopPointReached.AddListener(this, &VantorAdsInterstitialVideo::OnVideoEnded);
}

void VantorAdsInterstitialVideo::SetAppRating() {
    ShowRating(Components.RateStarsFill.Get(), Components.RateStarsValue.Get());
}

void VantorAdsInterstitialVideo::OpenURL() {
    OpenStore(Shared::AdTypes::INTERSTITIALVIDEO);
}

void VantorAdsInterstitialVideo::CloseInterstitial() {
    if (Adwright::Adwright* wrapper = Adwright::Adwright::Instance.Get()) wrapper->ResetAdTimer();
    // The texture is released before DestroyAd, after which this view must not be touched.
    if (platform::VideoPlayer* p = player.Get()) p->ReleaseTargetTexture();
    if (VantorAds* owner = _vantorAds.Get()) owner->DestroyAd(Shared::AdTypes::INTERSTITIALVIDEO);
}

void VantorAdsInterstitialVideo::OnVideoError(platform::VideoPlayer& /*source*/,
                                              const std::string& /*reason*/) {
    ShowCloseButton();
}

platform::Routine VantorAdsInterstitialVideo::WaitForPlayback() {
    co_await platform::WaitForSecondsRealtime(kCloseSeconds);
    // Still negative means OnVideoLoaded has not run within the wait, so the player gets a way
    // out.
    if (CloseTimer < 0.0f) ShowCloseButton();
}

// Both steps are needed: CreateAd hides the button object, and the button must also accept
// presses. Repeated calls, such as one on each tick past the limit, change nothing.
void VantorAdsInterstitialVideo::ShowCloseButton() {
    platform::Button* close = Components.CloseBtn.Get();
    if (!close) return;
    close->gameObject()->SetActive(true);
    close->SetInteractable(true);
}

}  // namespace VantorInteractive::VantorAds
