#pragma once
// How the bots get past a full-screen test ad: while one is up nothing of the game under it is
// pressed. In a window the front-end draws the ad with its close control (a button named
// kCloseButton, which appears once AdNetwork::IsCloseAvailable); the bot waits out the
// countdown (a rewarded video until it has earned its reward), then clicks it through the
// pointer path as a player would. Headless nothing draws
// the ad, so there is no control to click: the run's auto-close time ends it, and the bot waits.
// The cross-promotion's own interstitials are game UI, in a window and headless alike: the bot
// waits for their close control to unlock and presses it.

namespace content {

class BotAdBreak {
public:
    static constexpr const char* kCloseButton = "TestAdCloseButton";
    // The close control of the cross-promotion's interstitial views.
    static constexpr const char* kCrossPromoCloseButton = "CloseBtn";

    // True while an ad is up: the caller presses nothing else this frame. `sincePress` is the
    // caller's pace (seconds since its last press): the close click waits for DayBot's
    // kPressEvery as the bot's other presses do, and a click resets it.
    static bool Handle(float& sincePress);
};

}  // namespace content
