/*
 * Turns the parsed options into the launch data for the gameplay scene and the choice of first
 * scene.
 */
#include "content/GameOptions.h"

#include "content/SplashScreenScene.h"

namespace content {

GamePlayLaunch GameOptions::Launch(bool headless) const {
    Autoplay bot = autoplay == Autoplay::Off && headless ? Autoplay::Play : autoplay;
    return {level, mode == GameMode::Survival, bot};
}

bool GameOptions::DayAsked() const {
    // Tests whether the options were given, not their values, so an explicit "--mode level" counts
    // too.
    return level || mode;
}

const char* GameOptions::FirstScene() const {
    return DayAsked() ? kGamePlayScene : kSplashScreenScene;
}

bool GameOptions::BotPlaysTheMenus(bool headless) const {
    return !DayAsked() && Launch(headless).autoplay != Autoplay::Off;
}

}  // namespace content
