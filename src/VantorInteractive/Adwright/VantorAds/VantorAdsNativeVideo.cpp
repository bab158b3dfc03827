/*
 * Plays a native ad video inside a panel and chains to the next one. BuildAd fills the texts and
 * starts preparing the file, OnVideoLoaded hides the loader and plays it, and OnVideoEnded asks
 * the owner for another native video ad. The handlers register and remove themselves along that
 * path, so each video gets one call of each.
 */
#include "VantorInteractive/Adwright/VantorAds/VantorAdsNativeVideo.h"

#include "VantorInteractive/Adwright/VantorAds/VantorAds.h"

namespace VantorInteractive::VantorAds {

void VantorAdsNativeVideo::Awake() {
    player = GetComponentInChildren<platform::VideoPlayer>(true);
}

// Removing a handler that is not registered at this moment is expected here, since which of the
// two is active depends on how far the video got.
void VantorAdsNativeVideo::OnDestroy() {
    if (platform::VideoPlayer* p = player.Get()) {
        p->prepareCompleted.RemoveListener(this, &VantorAdsNativeVideo::OnVideoLoaded);
        p->loopPointReached.RemoveListener(this, &VantorAdsNativeVideo::OnVideoEnded);
    }
}

void VantorAdsNativeVideo::CreateAd(VantorAds* vantorAds, const std::string& name,
                                    const std::string& promo, const std::string& videoURL,
                                    const std::string& url) {
    // The owner is stored first because BuildAd takes the icon from it.
    _vantorAds = vantorAds;
    // BuildAd takes the store URL before the video URL, the reverse of this method's own order;
    // both are strings, so a swap would still compile.
    BuildAd(name, promo, url, videoURL);
}

void VantorAdsNativeVideo::CreateAdWithPosition(VantorAds* vantorAds, float PosX, float PosY,
                                                const std::string& name, const std::string& promo,
                                                const std::string& videoURL,
                                                const std::string& url) {
    _vantorAds = vantorAds;
    BuildAd(name, promo, url, videoURL);
    NativeObject = Panel;
    Place(NativeObject.Get(), PosX, PosY);
}

void VantorAdsNativeVideo::BuildAd(const std::string& name, const std::string& promo,
                                   const std::string& url, const std::string& videoURL) {
    if (platform::GameObject* loader = LoaderPanel.Get()) loader->SetActive(true);
    appURL = url;
    appName = name;
    // Source and URL are set before Prepare further down, which works on whatever the player holds
    // then. Without a player the icon, texts and store button are still set up.
    platform::VideoPlayer* p = player.Get();
    if (p) {
        p->source = platform::VideoSource::Url;
        p->url = videoURL;
    }
    if (VantorAds* owner = _vantorAds.Get()) Show(Components.Icon.Get(), owner->nativeIcon);
    Show(Components.Name.Get(), name);
    Show(Components.PromoText.Get(), promo);
    if (p) {
        // A refill while the previous video still prepares keeps one handler.
        p->prepareCompleted.RemoveListener(this, &VantorAdsNativeVideo::OnVideoLoaded);
        p->prepareCompleted.AddListener(this, &VantorAdsNativeVideo::OnVideoLoaded);
        p->Prepare();
    }
    SetAppRating();
    BindOnce(Components.DownloadBtn.Get(), this, &VantorAdsNativeVideo::OpenURL);
    ReportDisplay(Shared::AdTypes::NATIVE);
}

void VantorAdsNativeVideo::OnVideoLoaded(platform::VideoPlayer& source) {
    if (platform::GameObject* loader = LoaderPanel.Get()) loader->SetActive(false);
    source.Play();
    // Guards against a second end handler, left from a video that was replaced before it reached
    // its end; two would request two ads.
    source.loopPointReached.RemoveListener(this, &VantorAdsNativeVideo::OnVideoEnded);
    source.loopPointReached.AddListener(this, &VantorAdsNativeVideo::OnVideoEnded);
    source.prepareCompleted.RemoveListener(this, &VantorAdsNativeVideo::OnVideoLoaded);
}

void VantorAdsNativeVideo::OnVideoEnded(platform::VideoPlayer& source) {
    // Dropped before the owner is asked, so that the next OnVideoLoaded starts from a clean
    // registration.
    source.loopPointReached.RemoveListener(this, &VantorAdsNativeVideo::OnVideoEnded);
    if (VantorAds* owner = _vantorAds.Get()) owner->ShowNativeVideoAd();
}

void VantorAdsNativeVideo::SetAppRating() {
    ShowRating(Components.RateStarsFill.Get(), Components.RateStarsValue.Get());
}

void VantorAdsNativeVideo::OpenURL() {
    OpenStore(Shared::AdTypes::NATIVE);
}

}  // namespace VantorInteractive::VantorAds
