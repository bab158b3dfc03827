#include "content/GameOptions.h"

namespace content {

GamePlayLaunch GameOptions::Launch(bool headless) const {
    Autoplay bot = autoplay == Autoplay::Off && headless ? Autoplay::Play : autoplay;
    return {level, mode == GameMode::Survival, bot};
}

}  // namespace content
