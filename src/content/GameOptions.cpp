#include "content/GameOptions.h"

#include "content/SplashScreenScene.h"

namespace content {

GamePlayLaunch GameOptions::Launch(bool headless) const {
    Autoplay bot = autoplay == Autoplay::Off && headless ? Autoplay::Play : autoplay;
    return {level, mode == GameMode::Survival, bot};
}

const char* GameOptions::FirstScene(bool headless) const {
    const bool dayAsked = level || mode;
    const bool botPlays = Launch(headless).autoplay != Autoplay::Off;
    return dayAsked || botPlays ? kGamePlayScene : kSplashScreenScene;
}

}  // namespace content
