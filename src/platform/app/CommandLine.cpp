/*
 * Turns the argument words into a RunOptions or an error message, and produces the help text from
 * the same declarations. MakeApp binds each option to a field of a RunOptions the caller owns, so
 * parsing writes straight into it. Parse then translates the library's exceptions into a result
 * and makes one last check that a single option cannot make for itself. Screenshots depend on word
 * order: each file is stored without a time, and the next --at fills it in.
 */
#include "platform/app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>

#include "platform/app/FiniteNumber.h"
#include "platform/app/NoValue.h"
#include "platform/app/NonEmpty.h"
#include "platform/app/UsageFormatter.h"
#include "platform/app/WholeNumber.h"

namespace platform {
namespace {

constexpr const char* kWindowGroup = "In a window";

// Splits at the first 'x' and needs a whole number on both sides: "1280x720" gives 1280 and 720.
// "x720" fails on its empty width, and "800x600x2" fails because the height part is "600x2". Zero,
// negative and too large sizes give nullopt as well.
std::optional<WindowSize> ParseWindowSize(const std::string& text) {
    constexpr int kLargest = 16384;
    auto x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    auto whole = [](const std::string& part) -> std::optional<int> {
        int value = 0;
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // from_chars succeeds on a leading number and stops at the first character it cannot use,
        // so "720px" would pass as 720 without the test on `end`. Values too big for an int arrive
        // as an error.
        if (error != std::errc() || end != part.data() + part.size()) return std::nullopt;
        return value;
    };
    auto width = whole(text.substr(0, x));
    auto height = whole(text.substr(x + 1));
    if (!width || !height || *width <= 0 || *height <= 0 || *width > kLargest || *height > kLargest)
        return std::nullopt;
    return WindowSize{*width, *height};
}

// A screenshot whose time has not been given yet carries NaN until its --at arrives.
bool AwaitsTime(const RunOptions& o) {
    // Looking at the last entry is enough, because a new screenshot is refused while the one
    // before it still waits. The empty test must come first, since back() needs an element.
    return !o.screenshots.empty() && std::isnan(o.screenshots.back().atSeconds);
}

// Returns the option so that a caller can go on configuring it, as --fullscreen does to join the
// window group.
CLI::Option* Flag(CLI::App& app, const std::string& name, bool& flag, const std::string& help) {
    return app.add_flag(name, flag, help)->check(NoValue());
}

void DeclareRunOptions(CLI::App& app, RunOptions& o) {
    Flag(app, "--headless", o.headless,
         "run without a window, on the virtual clock (a window opens when a\n"
         "display is there: DISPLAY, WAYLAND_DISPLAY or SDL_VIDEODRIVER set)");
    app.add_option("--frames", o.frames, "stop after N frames")
        ->type_name("N")
        ->transform(WholeNumber(1, std::numeric_limits<long>::max()));
    app.add_option("--seconds", o.seconds, "stop after S seconds of game time (unscaled)")
        ->type_name("S")
        ->check(FiniteNumber::Above(0.0));
    Flag(app, "--fast", o.fast,
         "run frames on the virtual clock as fast as possible instead of in\n"
         "real time (in a window too: for screenshots and bot runs)");
    app.add_option("--data-dir", o.dataDir,
                   "keep saved data and the log in DIR instead of\n"
                   "$XDG_DATA_HOME/VantorInteractive/CellblockShift")
        ->type_name("DIR")
        ->check(NonEmpty());
    app.add_option("--seed", o.seed, "seed the random generator for a reproducible run")
        ->type_name("N")
        ->transform(WholeNumber(0, std::numeric_limits<std::uint32_t>::max()));
    app.add_option("--scene", o.scene, "start in the named scene")->type_name("NAME");
    Flag(app, "--notifications", o.listNotifications,
         "list the scheduled reminders (identifier, title, body, interval,\n"
         "next due time) and exit");
    Flag(app, "--notify-due", o.notifyDue,
         "show the reminders that are due as desktop notifications and exit\n"
         "(what the reminders' systemd timers run)");
    Flag(app, "--analytics", o.listAnalytics,
         "list the analytics events queued for upload, then the count\n"
         "queued and dropped, and exit");
}

// Both run as they are read (trigger_on_parse), so each --at finds the --screenshot it follows.
void DeclareScreenshots(CLI::App& app, RunOptions& o) {
    auto shoot = [&o](const std::string& file) {
        if (AwaitsTime(o))
            throw CLI::ValidationError("--screenshot",
                                       "'" + o.screenshots.back().file + "' needs its --at first");
        // NaN marks the missing time because 0 is a valid --at and could not be told apart from
        // "not given".
        o.screenshots.push_back({file, std::numeric_limits<double>::quiet_NaN()});
    };
    app.add_option_function<std::string>(
           "--screenshot", shoot,
           "save a PNG of the window at the time of the --at after it; repeat\n"
           "the pair for more shots. The run goes on afterwards unless --seconds\n"
           "or --frames ends it")
        ->type_name("FILE")
        ->check(NonEmpty())
        ->trigger_on_parse()
        ->group(kWindowGroup);
    // Setting the time ends the wait, so a second --at for the same file is refused: in
    // "--screenshot a.png --at 2 --at 3" the 3 raises the error and the shot keeps 2.
    auto at = [&o](double seconds) {
        if (!AwaitsTime(o)) throw CLI::ValidationError("--at", "must follow a --screenshot FILE");
        o.screenshots.back().atSeconds = seconds;
    };
    app.add_option_function<double>(
           "--at", at, "the time of the --screenshot before it: S seconds of unscaled game time")
        ->type_name("S")
        ->check(FiniteNumber::AtLeast(0.0))
        ->trigger_on_parse()
        ->group(kWindowGroup);
}

void DeclareWindowOptions(CLI::App& app, RunOptions& o) {
    // Unlike the screenshot pair this runs after all words are read, and under the take-last
    // policy it sees just the final --window.
    auto size = [&o](const std::string& text) {
        o.window = ParseWindowSize(text);
        if (!o.window)
            throw CLI::ValidationError(
                "--window", "needs WIDTHxHEIGHT from 1x1 to 16384x16384, not '" + text + "'");
    };
    app.add_option_function<std::string>("--window", size,
                                         "window size in pixels (default 1280x720)")
        ->type_name("WxH")
        ->group(kWindowGroup);
    Flag(app, "--fullscreen", o.fullscreen, "start in full screen (F11 switches)")
        ->group(kWindowGroup);
    DeclareScreenshots(app, o);
}

// CLI11 2.1's own message lists the words it did not expect last first; this one names them in
// the order they were given.
std::string NotExpected(const std::vector<std::string>& words) {
    std::string message = words.size() > 1 ? "The following arguments were not expected:"
                                           : "The following argument was not expected:";
    for (const std::string& word : words) message += " " + word;
    return message;
}

// The app that reads into `options`: the engine's options, then the program's.
std::unique_ptr<CLI::App> MakeApp(const std::string& program, RunOptions& options,
                                  const CommandLine::Declare& programOptions) {
    auto app = std::make_unique<CLI::App>("", program);
    // Replaces the library's default "-h,--help", so -h does not ask for help here.
    app->set_help_flag("--help", "show this help and exit");
    app->formatter(std::make_shared<UsageFormatter>());
    // Later words override earlier ones, so a script's defaults can be followed by a choice.
    app->option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    // CLI11 copies the option defaults into each option as it is created, so the policy above has
    // to be set before these calls. The program's options come last and inherit it too. Their
    // names must differ from the engine's: a duplicate makes the library throw while the app is
    // being built, which is outside Parse's try block.
    DeclareRunOptions(*app, options);
    DeclareWindowOptions(*app, options);
    if (programOptions) programOptions(*app);
    return app;
}

}  // namespace

CommandLineResult CommandLine::Parse(const std::vector<std::string>& arguments,
                                     const Declare& programOptions) {
    // Declared before the app so that it outlives it: the app's options and callbacks hold
    // references into this object.
    RunOptions options;
    auto app = MakeApp("", options, programOptions);
    // CLI11 takes the words from the back.
    std::vector<std::string> words(arguments.rbegin(), arguments.rend());
    try {
        // Help requests and unexpected words are both kinds of ParseError, so their handlers must
        // stay ahead of the general one. Help counts as success, with `help` set and no error
        // text.
        app->parse(words);
    } catch (const CLI::CallForHelp&) {
        options.help = true;
        return {options, {}};
    } catch (const CLI::ExtrasError&) {
        return {std::nullopt, NotExpected(app->remaining())};
    } catch (const CLI::ParseError& error) {
        return {std::nullopt, error.what()};
    }
    // A missing time is noticed during parsing only when another --screenshot follows, so the last
    // one is checked here: "--screenshot a.png" alone parses without an exception and is turned
    // down at this point.
    if (AwaitsTime(options))
        return {std::nullopt,
                "--screenshot: '" + options.screenshots.back().file + "' needs --at S after it"};
    return {options, {}};
}

CommandLineResult CommandLine::Parse(int argc, const char* const* argv,
                                     const Declare& programOptions) {
    std::vector<std::string> arguments;
    // Starts at 1 to skip the program name; an argc of 0 or 1 gives an empty list.
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return Parse(arguments, programOptions);
}

std::string CommandLine::Usage(const std::string& program, const Declare& programOptions) {
    // Nothing is parsed here, but the declarations still need an object to bind to.
    RunOptions unused;
    return MakeApp(program, unused, programOptions)->help();
}

}  // namespace platform
