#pragma once
// The game's own options from the command line (GameCommandLine reads them): whether the bot
// plays, the day to start at, the kind of run and the kit server to use.

#include <optional>
#include <string>

#include "content/Autoplay.h"
#include "content/GamePlayScene.h"

namespace content {

enum class GameMode { Level, Survival };

struct GameOptions {
    Autoplay autoplay = Autoplay::Off;
    std::optional<int> level;
    std::optional<GameMode> mode;
    // The kit server's base address for this run, as given; the kit's server settings judge it.
    std::optional<std::string> server;

    // How the gameplay scene opens the day. A headless run with no bot asked for has the bot
    // play, since nobody could.
    GamePlayLaunch Launch(bool headless) const;
    // The scene a run opens when it names none: the splash, where the game starts, unless
    // the run asks for a day, which then opens directly.
    const char* FirstScene() const;
    // Whether the bot finds its way to the day through the menus (MenuBot): it plays, and
    // the run starts at the splash.
    bool BotPlaysTheMenus(bool headless) const;
    // --level or --mode.
    bool DayAsked() const;
};

}  // namespace content
