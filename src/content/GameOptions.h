#pragma once
// The game's own options from the command line (GameCommandLine reads them): whether the bot
// plays, the day to start at and the kind of run.

#include <optional>

#include "content/Autoplay.h"
#include "content/GamePlayScene.h"

namespace content {

enum class GameMode { Level, Survival };

struct GameOptions {
    Autoplay autoplay = Autoplay::Off;
    std::optional<int> level;
    std::optional<GameMode> mode;

    // How the gameplay scene opens the day. A headless run with no bot asked for has the bot
    // play, since nobody could.
    GamePlayLaunch Launch(bool headless) const;
    // The scene a run opens when it names none: the splash, where the game starts. A run that
    // asks for a day (--level or --mode) opens that day directly, and so does one the bot
    // plays, since the bot does not find its way through the menus.
    const char* FirstScene(bool headless) const;
};

}  // namespace content
