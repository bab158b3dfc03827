#pragma once
// The program's options, parsed from the command line with CLI11.
//
// Parsing never exits or prints: it returns the options or a message that names the bad
// argument, and the caller decides. Numbers must be whole and in range; an option given twice
// takes its last value; a word that no option takes is refused.
//
// Screenshots come in pairs, `--screenshot FILE --at SECONDS`, repeatable; each file needs
// its time before the next file is named. The engine's options are the run's (limits, clock,
// data folder, seed, first scene) and the window's; a program declares its own on the same
// CLI::App, bound to where it keeps them, so they are read in the same pass by the same rules
// and --help lists them after the engine's.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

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
    // reminder's timer starts the program for), or list the queued analytics events, and exit.
    bool listNotifications = false;
    bool notifyDue = false;
    bool listAnalytics = false;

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
    // Declares a program's own options on the app that holds the engine's, in a group of
    // their own (Option::group). Taking one of the engine's names is a programmer error, which
    // CLI11 reports by throwing CLI::OptionAlreadyAdded.
    using Declare = std::function<void(CLI::App&)>;

    static CommandLineResult Parse(const std::vector<std::string>& arguments,
                                   const Declare& programOptions = {});
    static CommandLineResult Parse(int argc, const char* const* argv,
                                   const Declare& programOptions = {});
    // What --help prints: every option with a short explanation, the program's after the
    // engine's.
    static std::string Usage(const std::string& program, const Declare& programOptions = {});
};

}  // namespace platform
