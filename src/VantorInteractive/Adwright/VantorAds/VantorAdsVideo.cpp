/*
 * Keeps a chain of promoted videos running: each create call stores the owner and placement mode
 * and goes through BuildAd, which starts playback. The end-of-video event then leads back to the
 * owner, which is asked for another ad in the same mode. The chain needs this component enabled,
 * since the listener is attached only between OnEnable and OnDisable.
 */
#include "VantorInteractive/Adwright/VantorAds/VantorAdsVideo.h"

#include "VantorInteractive/Adwright/VantorAds/VantorAds.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace VantorInteractive::VantorAds {

void VantorAdsVideo::Awake() {
    player = GetComponentInChildren<platform::VideoPlayer>(true);
}

void VantorAdsVideo::OnEnable() {
    if (platform::VideoPlayer* p = player.Get())
        p->loopPointReached.AddListener(this, &VantorAdsVideo::OnVideoComplete);
}

void VantorAdsVideo::OnDisable() {
    // Pairs with the registration in OnEnable, so disabling and enabling again does not leave two
    // listeners that would each request a next video.
    if (platform::VideoPlayer* p = player.Get())
        p->loopPointReached.RemoveListener(this, &VantorAdsVideo::OnVideoComplete);
}

void VantorAdsVideo::CreateAd(const std::string& videoUrl, const std::string& name,
                              const std::string& appurl, VantorAds* vantorAds) {
    _vantorAds = vantorAds;
    withPosition = false;
    BuildAd(videoUrl, name, appurl);
}

void VantorAdsVideo::CreateAdWithPosition(float PosX, float PosY, const std::string& videoUrl,
                                          const std::string& name, const std::string& appurl,
                                          VantorAds* vantorAds) {
    _vantorAds = vantorAds;
    withPosition = true;
    BuildAd(videoUrl, name, appurl);
    // Kept for OnVideoComplete: a view placed at (100, 50) later asks for its successor at (100,
    // 50).
    Pos = {PosX, PosY};
    VideoObject = Panel;
    Place(VideoObject.Get(), PosX, PosY);
}

void VantorAdsVideo::BuildAd(const std::string& videoUrl, const std::string& name,
                             const std::string& appurl) {
    appName = name;
    appURL = appurl;
    if (platform::VideoPlayer* p = player.Get()) {
        // Source and address are set before Play below; without a player the name, button and
        // display report still go through.
        p->source = platform::VideoSource::Url;
        p->url = videoUrl;
    }
    Show(AppName.Get(), appName);
    if (platform::VideoPlayer* p = player.Get()) p->Play();
    BindOnce(GetComponentInChildren<platform::Button>(true), this, &VantorAdsVideo::OpenURL);
    ReportDisplay(Shared::AdTypes::VIDEO);
}

void VantorAdsVideo::OnVideoComplete(platform::VideoPlayer& /*source*/) {
    VantorAds* owner = _vantorAds.Get();
    // With no owner to ask, the chain ends here.
    if (!owner) return;
    if (withPosition)
        owner->ShowVideoWithPosition(Pos.first, Pos.second);
    else
        owner->ShowVideoAd();
}

void VantorAdsVideo::OpenURL() {
    OpenStore(Shared::AdTypes::VIDEO);
}

}  // namespace VantorInteractive::VantorAds
