/*
 * Answers the ad wrapper's consent dialogue for the bot, stopping the guard and clicking the
 * accept button at the bot's usual pace.
 */
#include "content/BotConsent.h"

#include <string_view>

#include "VantorInteractive/Adwright/AW_PrivacyConsent.h"
#include "VantorInteractive/Adwright/Adwright.h"
#include "content/BotWalker.h"
#include "content/DayBot.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiQuery.h"

namespace content {
namespace {

platform::GameObject* ShownDialogue() {
    using VantorInteractive::Adwright::Adwright;
    // Null when there is no wrapper, no privacy part or no open question, which lets the caller
    // carry on with the game.
    if (!Adwright::Instance || !Adwright::Instance->_Privacy) return nullptr;
    auto& privacy = *Adwright::Instance->_Privacy;
    if (!privacy.IsConsentShown() || !privacy.ConsentDialogue) return nullptr;
    return privacy.ConsentDialogue.Get();
}

platform::Button* AcceptButton(platform::GameObject& dialogue) {
    // Searches only under the dialogue, so a button of the same name elsewhere is not picked.
    for (platform::Button* button : dialogue.GetComponentsInChildren<platform::Button>())
        if (button->gameObject()->name() == std::string_view(BotConsent::kAcceptButton))
            return button;
    return nullptr;
}

}  // namespace

bool BotConsent::Handle(float& sincePress) {
    platform::GameObject* dialogue = ShownDialogue();
    if (!dialogue) return false;
    BotWalker::Stand();
    // Still true while waiting, so the caller presses nothing else. A click that fails leaves
    // sincePress alone and is tried again next frame.
    if (sincePress < DayBot::kPressEvery) return true;
    platform::Button* accept = AcceptButton(*dialogue);
    if (accept && platform::UiQuery::Click(accept)) {
        platform::Log::Info("Bot: answers the consent question with 'Accept'");
        sincePress = 0.0f;
    }
    return true;
}

}  // namespace content
