#pragma once
// The interstitial video: a full-screen video with a countdown of the playback left, a close
// button that shows kCloseSeconds (real time) after playback began, and at the end the game's
// picture with a replay button.
//
// A file the player cannot prepare would leave the loader up and the close button hidden for
// ever, so the close button also shows at once when the player reports an error, and after
// kCloseSeconds of real time without playback.

#include <memory>
#include <string>

#include "VantorInteractive/Adwright/VantorAds/VantorAdData.h"
#include "VantorInteractive/Adwright/VantorAds/VantorAdView.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/services/VideoPlayer.h"
#include "platform/ui/Text.h"

namespace VantorInteractive::VantorAds {

class VantorAds;

class VantorAdsInterstitialVideo : public VantorAdView {
public:
    static constexpr float kCloseSeconds = 5.0f;

    VantorAdData Components;
    platform::Ref<platform::GameObject> LoaderPanel;
    platform::Ref<platform::GameObject> ReplayButton;
    platform::Ref<platform::Text> VideoTimer;
    platform::Ref<VantorAds> _vantorAds;
    platform::Ref<platform::VideoPlayer> player;
    std::shared_ptr<platform::Texture> InterstitialVideoTex;
    float CloseTimer = -1.0f;
    double videoTimer = 0.0;
    double videoMaxTimer = 0.0;
    bool adStarted = false;

    void Awake() override;
    void OnDestroy() override;

    void CreateAd(const std::string& name, const std::string& promo, const std::string& url,
                  const std::string& videoURL, VantorAds* vantorAds);
    void OnVideoLoaded(platform::VideoPlayer& source);
    void OnVideoEnded(platform::VideoPlayer& source);
    platform::Routine StartTimer();
    void ReplayVideo();
    void SetAppRating();
    void OpenURL();
    void CloseInterstitial();

private:
    void OnVideoError(platform::VideoPlayer& source, const std::string& reason);
    platform::Routine WaitForPlayback();
    void ShowCloseButton();
    void Unsubscribe();
};

}  // namespace VantorInteractive::VantorAds
