#pragma once
// How the bots answer the consent question that the ad wrapper asks in the EEA: it nearly
// stops the game (and holds back every network ad) until answered, wherever it comes up — over
// the splash, a menu or the day. The bot accepts, as a player who wants to play would, through
// the dialogue's own "Accept" button.

namespace content {

class BotConsent {
public:
    static constexpr const char* kAcceptButton = "Accept";

    // True while the dialogue is up: the caller presses nothing else this frame. `sincePress`
    // paces the answer as the bots' other presses (DayBot::kPressEvery); a click resets it.
    static bool Handle(float& sincePress);
};

}  // namespace content
