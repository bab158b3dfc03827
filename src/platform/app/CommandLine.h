#pragma once
// The program's options, parsed from the command line.
//
// Parsing never exits or prints: it returns the options or a message that names the bad
// argument, and the caller decides. Numbers must be whole and in range.
//
// Screenshots come in pairs, `--screenshot FILE --at SECONDS`, repeatable; each file needs
// its time before the next file is named. The engine's options are the run's (limits, clock,
// data folder, seed, first scene) and the window's; a program's own options come in through a
// CommandLineExtension and land in that, not in RunOptions.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/CommandLineExtension.h"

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

struct RunOptions {
    bool headless = false;
    bool help = false;
    bool fast = false;              // virtual clock, frames as fast as the machine goes
    std::optional<long> frames;     // stop after this many frames
    std::optional<double> seconds;  // stop after this much unscaled game time
    std::optional<std::string> dataDir;
    std::optional<std::uint32_t> seed;
    std::string scene;  // first scene; empty: the program's default

    // Instead of a run: list the scheduled reminders, or show those that are due (what a
    // reminder's timer starts the program for), and exit.
    bool listNotifications = false;
    bool notifyDue = false;

    // The window.
    std::optional<WindowSize> window;  // empty: the front-end's default size
    bool fullscreen = false;
    std::vector<ScreenshotRequest> screenshots;  // in the order given
};

struct CommandLineResult {
    std::optional<RunOptions> options;
    std::string error;  // set when options is empty
};

class CommandLine {
public:
    // `extension`, when given, takes the options the engine does not know; it must not
    // claim one of the engine's.
    static CommandLineResult Parse(const std::vector<std::string>& arguments,
                                   CommandLineExtension* extension = nullptr);
    static CommandLineResult Parse(int argc, const char* const* argv,
                                   CommandLineExtension* extension = nullptr);
    static std::string Usage(const std::string& program,
                             const CommandLineExtension* extension = nullptr);
};

}  // namespace platform
