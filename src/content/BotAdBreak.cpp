#include "content/BotAdBreak.h"

#include "content/BotWalker.h"
#include "content/DayBot.h"
#include "platform/services/AdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiQuery.h"

namespace content {

bool BotAdBreak::Handle(float& sincePress) {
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
