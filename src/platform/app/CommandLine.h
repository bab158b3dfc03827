#pragma once
// The program's options, parsed from the command line.
//
// Parsing never exits or prints: it returns the options or a message that names the bad
// argument, and the caller decides. Numbers must be whole and in range.
//
// Screenshots come in pairs, `--screenshot FILE --at SECONDS`, repeatable; each file needs
// its time before the next file is named. `--autoplay`, `--level` and `--mode` are kept here
// for the game, which reads them when it starts (the bot, the first level, the kind of run).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

struct ScreenshotRequest {
    std::string file;
    double atSeconds = 0.0;  // unscaled game time since the run started
};

enum class GameMode { Level, Survival };

// What the bot does: nothing (a person plays), play the day, sign in and then only close
// panels (idle), or play but never fight back (passive).
enum class Autoplay { Off, Play, Idle, Passive };

struct RunOptions {
    bool headless = false;
    bool help = false;
    bool fast = false;              // virtual clock, frames as fast as the machine goes
    std::optional<long> frames;     // stop after this many frames
    std::optional<double> seconds;  // stop after this much unscaled game time
    std::optional<std::string> dataDir;
    std::optional<std::uint32_t> seed;
    std::string scene;  // first scene; empty: the program's default

    // The window.
    std::optional<WindowSize> window;  // empty: the front-end's default size
    bool fullscreen = false;
    std::vector<ScreenshotRequest> screenshots;  // in the order given

    // For the game.
    Autoplay autoplay = Autoplay::Off;
    std::optional<int> level;
    std::optional<GameMode> mode;
};

struct CommandLineResult {
    std::optional<RunOptions> options;
    std::string error;  // set when options is empty
};

class CommandLine {
public:
    static CommandLineResult Parse(const std::vector<std::string>& arguments);
    static CommandLineResult Parse(int argc, const char* const* argv);
    static std::string Usage(const std::string& program);
};

}  // namespace platform
