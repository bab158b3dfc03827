/*
 * Turns the argument words into a RunOptions in one pass from left to right. Each word is split at
 * '=', looked up in the engine's table and then in the extension, given its value and handed to
 * the matching setter. A setter reports failure by returning a non-empty string, and the first
 * error ends the pass and is returned instead of the options. Whatever the extension has applied
 * by then is not undone.
 */
#include "platform/app/CommandLine.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>

namespace platform {
namespace {

using Setter = std::function<std::string(RunOptions&, const std::string&)>;

// The kind decides whether a value is fetched before the setter runs; the setter returns an error
// text, empty on success.
struct OptionRule {
    OptionValue value;
    Setter set;
};

// The end check refuses leftovers, and from_chars skips no space and takes no plus sign: "12"
// gives 12, while "12x", " 12", "+12" and "" give nothing. A number that does not fit T also
// fails, as does "-1" for an unsigned T.
template <class T>
std::optional<T> ParseWhole(const std::string& text) {
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// strtod stops at the first character it cannot use, so anything but the terminator at `end` means
// trailing text. It also reads "inf" and "nan" and turns overflow into infinity, which isfinite
// refuses. Empty text needs its own test, because there `end` already points at the terminator.
std::optional<double> ParseSeconds(const std::string& text) {
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(value) || value <= 0.0) return std::nullopt;
    return value;
}

// Differs from ParseSeconds only in taking zero, so a screenshot may be due at the very start of
// the run.
std::optional<double> ParseTime(const std::string& text) {
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(value) || value < 0.0) return std::nullopt;
    return value;
}

// Splits at the first 'x': "1280x720" gives 1280 and 720, while "1x2x3" leaves "2x3" for the
// height, which ParseWhole refuses. A missing side fails as an empty number.
std::optional<WindowSize> ParseWindowSize(const std::string& text) {
    constexpr int kLargest = 16384;
    auto x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    auto width = ParseWhole<int>(text.substr(0, x));
    auto height = ParseWhole<int>(text.substr(x + 1));
    if (!width || !height || *width <= 0 || *height <= 0 || *width > kLargest || *height > kLargest)
        return std::nullopt;
    return WindowSize{*width, *height};
}

// A screenshot whose time has not been given yet carries NaN until its --at arrives.
bool AwaitsTime(const RunOptions& o) {
    // NaN is unequal even to itself, so isnan is needed here. Testing the last entry is enough,
    // since --screenshot refuses a new file while one still waits.
    return !o.screenshots.empty() && std::isnan(o.screenshots.back().atSeconds);
}

std::string Flag(bool& flag) {
    flag = true;
    return {};
}

// Built on the first call and shared afterwards. Most setters assign, so a repeated option keeps
// its last value: "--frames 5 --frames 9" gives 9. --screenshot appends instead.
const std::map<std::string, OptionRule>& OptionTable() {
    static const std::map<std::string, OptionRule> table = {
        {"--headless",
         {OptionValue::None,
          [](RunOptions& o, const std::string&) {
              o.headless = true;
              return std::string();
          }}},
        {"--help",
         {OptionValue::None,
          [](RunOptions& o, const std::string&) {
              o.help = true;
              return std::string();
          }}},
        {"--fast",
         {OptionValue::None,
          [](RunOptions& o, const std::string&) {
              o.fast = true;
              return std::string();
          }}},
        {"--frames",
         {OptionValue::Required,
          [](RunOptions& o, const std::string& v) {
              auto n = ParseWhole<long>(v);
              if (!n || *n <= 0) return "--frames needs a positive whole number, not '" + v + "'";
              o.frames = *n;
              return std::string();
          }}},
        {"--seconds",
         {OptionValue::Required,
          [](RunOptions& o, const std::string& v) {
              auto s = ParseSeconds(v);
              if (!s) return "--seconds needs a positive number, not '" + v + "'";
              o.seconds = *s;
              return std::string();
          }}},
        {"--data-dir",
         {OptionValue::Required,
          [](RunOptions& o, const std::string& v) {
              // The literal is wrapped because all returns of a lambda without a stated type must
              // deduce the same one.
              if (v.empty()) return std::string("--data-dir needs a folder");
              o.dataDir = v;
              return std::string();
          }}},
        {"--seed",
         {OptionValue::Required,
          [](RunOptions& o, const std::string& v) {
              // The type sets the range: 4294967296 is refused, not wrapped to 0.
              auto n = ParseWhole<std::uint32_t>(v);
              if (!n) return "--seed needs a whole number from 0 to 4294967295, not '" + v + "'";
              o.seed = *n;
              return std::string();
          }}},
        {"--scene",
         {OptionValue::Required,
          [](RunOptions& o, const std::string& v) {
              o.scene = v;
              return std::string();
          }}},
        {"--window",
         {OptionValue::Required,
          [](RunOptions& o, const std::string& v) {
              auto size = ParseWindowSize(v);
              if (!size)
                  return "--window needs WIDTHxHEIGHT from 1x1 to 16384x16384, not '" + v + "'";
              o.window = *size;
              return std::string();
          }}},
        {"--notifications",
         {OptionValue::None,
          [](RunOptions& o, const std::string&) { return Flag(o.listNotifications); }}},
        {"--notify-due",
         {OptionValue::None, [](RunOptions& o, const std::string&) { return Flag(o.notifyDue); }}},
        {"--fullscreen",
         {OptionValue::None, [](RunOptions& o, const std::string&) { return Flag(o.fullscreen); }}},
        {"--screenshot",
         {OptionValue::Required,
          [](RunOptions& o, const std::string& v) {
              if (v.empty()) return std::string("--screenshot needs a file name");
              // Must come before push_back; a waiting entry that is no longer last would keep its
              // NaN unnoticed.
              if (AwaitsTime(o))
                  return "--screenshot '" + o.screenshots.back().file + "' needs its --at first";
              o.screenshots.push_back({v, std::numeric_limits<double>::quiet_NaN()});
              return std::string();
          }}},
        {"--at",
         {OptionValue::Required,
          [](RunOptions& o, const std::string& v) {
              // Also refuses a second --at for the same file, as the first one has replaced the
              // NaN.
              if (!AwaitsTime(o)) return std::string("--at must follow a --screenshot FILE");
              auto t = ParseTime(v);
              if (!t) return "--at needs a number of seconds from 0, not '" + v + "'";
              o.screenshots.back().atSeconds = *t;
              return std::string();
          }}},
    };
    return table;
}

// "--name=value" carries its value in the word; any other word is a bare name.
struct Word {
    std::string name;
    // Empty optional means there was no '='; "--name=" holds an empty string instead, which still
    // counts as a given value.
    std::optional<std::string> inlineValue;
};

Word SplitInlineValue(const std::string& argument) {
    auto eq = argument.find('=');
    // rfind from position 0 is a prefix test. Only the first '=' splits, so "--data-dir=a=b" gives
    // "--data-dir" and "a=b".
    if (eq == std::string::npos || argument.rfind("--", 0) != 0) return {argument, std::nullopt};
    return {argument.substr(0, eq), argument.substr(eq + 1)};
}

struct Value {
    std::string text;
    std::string error;
};

// The option's value by its kind, taking the next word when it needs one (and moving `i`).
Value TakeValue(OptionValue kind, const Word& word, const std::vector<std::string>& arguments,
                std::size_t& i) {
    switch (kind) {
        case OptionValue::InlineOnly:
            // A bare name and "--name=" both yield an empty text, so Apply cannot tell them apart.
            return {word.inlineValue.value_or(""), {}};
        case OptionValue::Required:
            if (word.inlineValue) return {*word.inlineValue, {}};
            // The next word is taken whatever it looks like: "--seconds -1" passes "-1" on, and
            // the setter rejects it. Moving `i` here keeps the loop in Parse from reading that
            // word again as an option.
            if (i + 1 < arguments.size()) return {arguments[++i], {}};
            return {{}, word.name + " needs a value"};
        case OptionValue::None:
            break;
    }
    if (word.inlineValue) return {{}, word.name + " takes no value"};
    return {};
}

// Used only inside an assert, which disappears under NDEBUG; the attribute then silences the
// unused-function warning. Parse looks in the engine's table first, so a name claimed by both
// would never reach the extension.
[[maybe_unused]] bool ClaimsAnEngineOption(const CommandLineExtension* extension) {
    if (!extension) return false;
    for (const auto& [name, rule] : OptionTable())
        if (extension->Find(name)) return true;
    return false;
}

}  // namespace

CommandLineResult CommandLine::Parse(const std::vector<std::string>& arguments,
                                     CommandLineExtension* extension) {
    assert(!ClaimsAnEngineOption(extension) &&
           "a command-line extension must not take over one of the engine's options");
    RunOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        Word word = SplitInlineValue(arguments[i]);
        auto engine = OptionTable().find(word.name);
        const OptionRule* rule = engine == OptionTable().end() ? nullptr : &engine->second;
        std::optional<OptionValue> kind = rule        ? rule->value
                                          : extension ? extension->Find(word.name)
                                                      : std::nullopt;
        if (!kind) return {std::nullopt, "unknown option '" + arguments[i] + "'"};
        Value value = TakeValue(*kind, word, arguments, i);
        if (!value.error.empty()) return {std::nullopt, value.error};
        // Without a rule the kind can only have come from the extension's Find, so the pointer is
        // not null here.
        std::string error =
            rule ? rule->set(options, value.text) : extension->Apply(word.name, value.text);
        if (!error.empty()) return {std::nullopt, error};
    }
    // A screenshot named last has no later --screenshot to expose its missing time, so it is
    // caught after the loop.
    if (AwaitsTime(options))
        return {std::nullopt,
                "--screenshot '" + options.screenshots.back().file + "' needs --at SECONDS"};
    return {options, {}};
}

CommandLineResult CommandLine::Parse(int argc, const char* const* argv,
                                     CommandLineExtension* extension) {
    std::vector<std::string> arguments;
    // Starts at 1 to pass over the program name.
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return Parse(arguments, extension);
}

std::string CommandLine::Usage(const std::string& program, const CommandLineExtension* extension) {
    // The extension's text must end with its own newline, since the --help line is joined straight
    // onto it.
    return "Usage: " + program +
           " [options]\n"
           "\n"
           "  --headless        run without a window, on the virtual clock\n"
           "  --frames N        stop after N frames\n"
           "  --seconds S       stop after S seconds of game time (unscaled)\n"
           "  --fast            run frames on the virtual clock as fast as possible instead of\n"
           "                    in real time (in a window too: for screenshots and bot runs)\n"
           "  --data-dir DIR    keep saved data and the log in DIR instead of\n"
           "                    $XDG_DATA_HOME/VantorInteractive/CellblockShift\n"
           "  --seed N          seed the random generator for a reproducible run\n"
           "  --scene NAME      start in the named scene\n"
           "  --notifications   list the scheduled reminders (identifier, title, body,\n"
           "                    interval, next due time) and exit\n"
           "  --notify-due      show the reminders that are due as desktop notifications and\n"
           "                    exit (what the reminders' systemd timers run)\n"
           "\n"
           "  A window opens when a display is there (DISPLAY, WAYLAND_DISPLAY or\n"
           "  SDL_VIDEODRIVER set) and --headless is not given.\n"
           "  --window WxH      window size in pixels (default 1280x720)\n"
           "  --fullscreen      start in full screen (F11 switches)\n"
           "  --screenshot FILE --at S\n"
           "                    save a PNG of the window after S seconds of unscaled game\n"
           "                    time; repeat the pair for more shots. The run goes on\n"
           "                    afterwards unless --seconds or --frames ends it\n" +
           (extension ? "\n" + extension->Usage() : std::string()) +
           "  --help            show this help\n";
}

}  // namespace platform
