#pragma once
// The bot's way from the splash to the day: on each menu screen it clicks what a player would,
// at a player's pace, and leaves the day itself to DayBot, which the gameplay scene adds when
// the run's launch asks for a bot. It lives through the scene changes it causes and ends
// itself once the gameplay scene is open.
//
// Main menu: "Play". Level selection: the highest day without a padlock (the saved day, as
// days open in order), then "Continue". Player selection: the guard shown first, who is always
// on duty, then "Play". The splash and the loading screen move on by themselves. A full-screen
// test ad comes before everything, an alert included (BotAdBreak), then the consent question
// the ad wrapper asks in the EEA (BotConsent).
//
// A run whose menus never lead to the day (a button that cannot be clicked, a screen the bot
// does not know) is given up after kGiveUpSeconds with an error line, and the program quits.

#include <string>

#include "platform/core/Component.h"

namespace content {

class MenuBot : public platform::Component {
public:
    // Of unscaled game time from the bot's start; the way to the day takes about sixteen.
    static constexpr float kGiveUpSeconds = 120.0f;
    // A new screen fades in first; a player looks at it before pressing anything.
    static constexpr float kLookSeconds = 1.0f;

    // Creates the bot on an object of its own that survives scene changes.
    static MenuBot* Spawn();

    void Update() override;

private:
    void OnScene(const std::string& scene);
    void PlayLevelSelection();
    bool PickHighestOpenDay();
    // Clicks a button that takes the player to another screen; nothing more is pressed here.
    bool AnswerAlert();
    void Leave(const char* button);
    bool ReadyToPress() const;
    bool Pressed(bool clicked);
    void HandOver();
    void GiveUp();

    std::string scene_;
    float waited_ = 0.0f;
    float onScene_ = 0.0f;
    float sincePress_ = 0.0f;
    bool dayPicked_ = false;
    bool leaving_ = false;
    bool done_ = false;
};

}  // namespace content
