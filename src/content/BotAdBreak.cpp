#include "content/BotAdBreak.h"

#include <vector>

#include "VantorInteractive/Adwright/Adwright.h"
#include "VantorInteractive/Adwright/VantorAds/VantorAds.h"
#include "VantorInteractive/Adwright/VantorAds/VantorAdsInterstitial.h"
#include "VantorInteractive/Adwright/VantorAds/VantorAdsInterstitialVideo.h"

#include "content/BotWalker.h"
#include "content/DayBot.h"
#include "platform/core/GameObject.h"
#include "platform/services/AdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiQuery.h"

namespace content {

namespace {

// A cross-promotion interstitial's close control, once it has unlocked; null while it counts
// down.
platform::Button* CrossPromoClose(platform::GameObject& view) {
    for (platform::Button* button : view.GetComponentsInChildren<platform::Button>())
        if (button->gameObject()->name() == BotAdBreak::kCrossPromoCloseButton)
            return button->isActiveAndEnabled() && button->IsInteractable() ? button : nullptr;
    return nullptr;
}

// The wrapper keeps the interstitial it shows, so the bot asks it instead of searching the world
// every frame.
template <class View>
void AddShown(const platform::Ref<View>& view, std::vector<platform::GameObject*>& views) {
    if (view && view->gameObject()->activeInHierarchy()) views.push_back(view->gameObject());
}

// The maker's own interstitials are views in the game's UI, headless too: the bot waits for
// their close control and presses it, as a player would.
bool HandleCrossPromo(float& sincePress) {
    using VantorInteractive::Adwright::Adwright;
    const Adwright* mediation = Adwright::Instance.Get();
    const VantorInteractive::VantorAds::VantorAds* ads =
        mediation ? mediation->_VantorAds.Get() : nullptr;
    if (!ads) return false;
    std::vector<platform::GameObject*> views;
    AddShown(ads->interstitialAdView, views);
    AddShown(ads->interstitialVideoAdView, views);
    if (views.empty()) return false;
    BotWalker::Stand();
    if (sincePress < DayBot::kPressEvery) return true;
    for (platform::GameObject* view : views) {
        platform::Button* close = CrossPromoClose(*view);
        if (close && platform::UiQuery::Click(close)) {
            sincePress = 0.0f;
            break;
        }
    }
    return true;
}

}  // namespace

bool BotAdBreak::Handle(float& sincePress) {
    if (HandleCrossPromo(sincePress)) return true;
    if (!platform::AdNetwork::ShownAd()) return false;
    // Nobody walks on behind an ad.
    BotWalker::Stand();
    using platform::AdNetwork;
    if (!AdNetwork::IsCloseAvailable() || sincePress < DayBot::kPressEvery) return true;
    // A rewarded video is watched to its reward, as a player who asked for it would.
    if (AdNetwork::ShownAd()->format == platform::TestAdFormat::RewardedVideo &&
        AdNetwork::ShownAdSeconds() < AdNetwork::Settings().minimumRewardedSeconds)
        return true;
    // Looked up first, so a headless run (no control) or a control not yet shown is waited on
    // quietly instead of filling the log with refused clicks.
    platform::Button* close = platform::UiQuery::FindButton(kCloseButton);
    if (close && close->isActiveAndEnabled() && platform::UiQuery::Click(close)) sincePress = 0.0f;
    return true;
}

}  // namespace content
