/*
 * Drives the cross-promotion formats through the wrapper in an endless cycle. Start prepares the
 * settings and the wrapper, then hands over to the Run routine, which first polls until every
 * format is ready and after that shows, captions and hides one format at a time. Run, Show and
 * Hide look the wrapper up anew at each use instead of keeping a pointer, because frames pass
 * between those uses.
 */
#include "content/CrossPromoDemo.h"

#include <string>

#include "VantorInteractive/Adwright/AWSettings.h"
#include "VantorInteractive/Adwright/Adwright.h"
#include "VantorInteractive/Adwright/VantorAds/VantorAds.h"
#include "VantorInteractive/Shared/EnumNames.h"
#include "VantorInteractive/Tamber/TMBSettings.h"
#include "content/CrossPromoDemoScene.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace content {
namespace {

using VantorInteractive::Adwright::Adwright;
using VantorInteractive::Adwright::AWSettings;
using VantorInteractive::Shared::AdTypes;
using VantorInteractive::VantorAds::VantorAds;

// All seven flags must be set in the same frame, so one missing creative holds back the whole
// demo.
bool AllReady(const VantorAds& ads) {
    return ads.isIconAdReady && ads.isBannerAdReady && ads.isInterstitialAdReady &&
           ads.isInterstitialVideoAdReady && ads.isVideoAdReady && ads.isNativeAdReady &&
           ads.isNativeVideoAdReady;
}

const char* Title(AdTypes format) {
    switch (format) {
        case AdTypes::ICON:
            return "Icon";
        case AdTypes::BANNER:
            return "Banner";
        case AdTypes::INTERSTITIAL:
            return "Interstitial";
        case AdTypes::VIDEO:
            return "Video";
        case AdTypes::INTERSTITIALVIDEO:
            return "Interstitial video";
        case AdTypes::NATIVE:
            return "Native";
        case AdTypes::NATIVEVIDEO:
            return "Native video";
        default:
            return "?";
    }
}

// Reuses a wrapper that already exists, so that a backdrop scene which brought its own does not
// end up with two.
Adwright& Wrapper() {
    if (Adwright* existing = Adwright::Instance.Get()) return *existing;
    return *platform::GameObject::Create("Adwright")->AddComponent<Adwright>();
}

}  // namespace

// The settings are changed before Wrapper() may create the component, so a newly made wrapper
// already finds every format enabled and the timer off.
void CrossPromoDemo::Start() {
    VantorInteractive::Tamber::Settings::TMBSettings::OverrideSharedData();
    AWSettings& settings = AWSettings::Instance();
    settings.EnableTimer = false;
    for (bool* format :
         {&settings.enableIconAd, &settings.enableBannerAd, &settings.enableInterstitialAd,
          &settings.enableIntersitialVideoAd, &settings.enableVideoAd, &settings.enableNativeAd,
          &settings.enableNativeVideoAd})
        *format = true;
    Adwright& wrapper = Wrapper();
    // The spacing is off for the demo: open the gate the wrapper closed when it woke.
    wrapper.canShowAd = true;
    wrapper.StartCrosspromo();
    StartRoutine(Run());
}

platform::Routine CrossPromoDemo::Run() {
    SetCaption("Fetching the cross-promotion creatives...");
    // A deadline on the unscaled clock: a routine that begins at 5 s gives up once the clock is
    // past 65 s.
    const double giveUp = platform::Time::UnscaledTimeAsDouble() + kReadyTimeoutSeconds;
    while (true) {
        // Either the wrapper or its ads object may not exist yet; both cases count as not ready
        // and are tried again in the next frame.
        Adwright* wrapper = Adwright::Instance.Get();
        VantorAds* ads = wrapper ? wrapper->_VantorAds.Get() : nullptr;
        if (ads && AllReady(*ads)) break;
        if (platform::Time::UnscaledTimeAsDouble() > giveUp) {
            SetCaption("The kit server sent no creatives (is --server set?)");
            platform::Log::Warning("CrossPromoDemo: the creatives did not arrive");
            // Ends the routine for good: creatives that arrive later no longer start the cycle.
            co_return;
        }
        co_await platform::NextFrame();
    }
    // This loop has no exit of its own; after the last format it begins again with the first.
    while (true) {
        const std::vector<AdTypes>& order = CrossPromoDemoOrder();
        for (std::size_t i = 0; i < order.size(); ++i) {
            const AdTypes format = order[i];
            // A format whose next creative is still downloading gets a moment more.
            const double waitUntil = platform::Time::UnscaledTimeAsDouble() + kReadyTimeoutSeconds;
            // Show is tried at least once, then once a frame until it succeeds or the deadline
            // passes. The deadline is set anew for each format.
            while (!Show(format) && platform::Time::UnscaledTimeAsDouble() < waitUntil)
                co_await platform::NextFrame();
            // The index counts from zero, so the banner at index 1 reads "Banner  (2 of 7)".
            SetCaption(std::string(Title(format)) + "  (" + std::to_string(i + 1) + " of " +
                       std::to_string(order.size()) + ")");
            co_await platform::WaitForSecondsRealtime(kCrossPromoDemoSeconds);
            Hide(format);
        }
    }
}

// Returns true only when the format was put up, which is what ends the retry loop in Run. Icon,
// banner and video count as shown once their ready flag is set; for the other formats the show
// call must succeed as well.
bool CrossPromoDemo::Show(AdTypes format) {
    Adwright* wrapper = Adwright::Instance.Get();
    VantorAds* ads = wrapper ? wrapper->_VantorAds.Get() : nullptr;
    if (!ads) return false;
    bool done = false;
    switch (format) {
        case AdTypes::ICON:
            if ((done = ads->isIconAdReady)) ads->ShowIconAd();
            break;
        case AdTypes::BANNER:
            if ((done = ads->isBannerAdReady)) ads->ShowBannerAd();
            break;
        case AdTypes::INTERSTITIAL:
            // The ready flag is tested first, so the show call is not made for a format that is
            // not ready.
            done = ads->isInterstitialAdReady && ads->ShowInterstitialAd();
            break;
        case AdTypes::VIDEO:
            if ((done = ads->isVideoAdReady)) ads->ShowVideoAd();
            break;
        case AdTypes::INTERSTITIALVIDEO:
            done = ads->isInterstitialVideoAdReady && ads->ShowInterstitialVideoAd();
            break;
        case AdTypes::NATIVE:
            done = ads->isNativeAdReady && ads->ShowNativeAd();
            break;
        case AdTypes::NATIVEVIDEO:
            done = ads->isNativeVideoAdReady && ads->ShowNativeVideoAd();
            break;
        default:
            break;
    }
    // Failed tries are not recorded, so the retries in Run add one entry per showing. The list
    // keeps growing as the cycle repeats.
    if (done) shown.push_back(format);
    return done;
}

void CrossPromoDemo::Hide(AdTypes format) {
    Adwright* wrapper = Adwright::Instance.Get();
    if (!wrapper) return;
    wrapper->DestroyCrossPromo(format);
    // A video that ended asked for the next one; it must not come back over the next format.
    if (VantorAds* ads = wrapper->_VantorAds.Get())
        VantorAds::OnVideoAdReady.RemoveListener(ads, &VantorAds::ShowVideoAd);
}

void CrossPromoDemo::SetCaption(const std::string& text) {
    if (platform::Text* caption = Caption.Get()) caption->SetText(text);
}

}  // namespace content
