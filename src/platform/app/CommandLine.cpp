#include "platform/app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>

namespace platform {
namespace {

using Setter = std::function<std::string(RunOptions&, const std::string&)>;

enum ValueKind { kNoValue, kValue, kOptionalValue };

struct OptionSpec {
    ValueKind value;
    Setter set;
};

template <class T>
std::optional<T> ParseWhole(const std::string& text) {
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> ParseSeconds(const std::string& text) {
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(value) || value <= 0.0) return std::nullopt;
    return value;
}

std::optional<double> ParseTime(const std::string& text) {
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(value) || value < 0.0) return std::nullopt;
    return value;
}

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
    return !o.screenshots.empty() && std::isnan(o.screenshots.back().atSeconds);
}

std::string Flag(bool& flag) {
    flag = true;
    return {};
}

const std::map<std::string, OptionSpec>& OptionTable() {
    static const std::map<std::string, OptionSpec> table = {
        {"--headless",
         {kNoValue,
          [](RunOptions& o, const std::string&) {
              o.headless = true;
              return std::string();
          }}},
        {"--help",
         {kNoValue,
          [](RunOptions& o, const std::string&) {
              o.help = true;
              return std::string();
          }}},
        {"--fast",
         {kNoValue,
          [](RunOptions& o, const std::string&) {
              o.fast = true;
              return std::string();
          }}},
        {"--frames",
         {kValue,
          [](RunOptions& o, const std::string& v) {
              auto n = ParseWhole<long>(v);
              if (!n || *n <= 0) return "--frames needs a positive whole number, not '" + v + "'";
              o.frames = *n;
              return std::string();
          }}},
        {"--seconds",
         {kValue,
          [](RunOptions& o, const std::string& v) {
              auto s = ParseSeconds(v);
              if (!s) return "--seconds needs a positive number, not '" + v + "'";
              o.seconds = *s;
              return std::string();
          }}},
        {"--data-dir",
         {kValue,
          [](RunOptions& o, const std::string& v) {
              if (v.empty()) return std::string("--data-dir needs a folder");
              o.dataDir = v;
              return std::string();
          }}},
        {"--seed",
         {kValue,
          [](RunOptions& o, const std::string& v) {
              auto n = ParseWhole<std::uint32_t>(v);
              if (!n) return "--seed needs a whole number from 0 to 4294967295, not '" + v + "'";
              o.seed = *n;
              return std::string();
          }}},
        {"--scene",
         {kValue,
          [](RunOptions& o, const std::string& v) {
              o.scene = v;
              return std::string();
          }}},
        {"--window",
         {kValue,
          [](RunOptions& o, const std::string& v) {
              auto size = ParseWindowSize(v);
              if (!size)
                  return "--window needs WIDTHxHEIGHT from 1x1 to 16384x16384, not '" + v + "'";
              o.window = *size;
              return std::string();
          }}},
        {"--fullscreen",
         {kNoValue, [](RunOptions& o, const std::string&) { return Flag(o.fullscreen); }}},
        {"--screenshot",
         {kValue,
          [](RunOptions& o, const std::string& v) {
              if (v.empty()) return std::string("--screenshot needs a file name");
              if (AwaitsTime(o))
                  return "--screenshot '" + o.screenshots.back().file + "' needs its --at first";
              o.screenshots.push_back({v, std::numeric_limits<double>::quiet_NaN()});
              return std::string();
          }}},
        {"--at",
         {kValue,
          [](RunOptions& o, const std::string& v) {
              if (!AwaitsTime(o)) return std::string("--at must follow a --screenshot FILE");
              auto t = ParseTime(v);
              if (!t) return "--at needs a number of seconds from 0, not '" + v + "'";
              o.screenshots.back().atSeconds = *t;
              return std::string();
          }}},
        {"--autoplay",
         {kOptionalValue,
          [](RunOptions& o, const std::string& v) {
              static const std::map<std::string, Autoplay> modes = {{"", Autoplay::Play},
                                                                    {"play", Autoplay::Play},
                                                                    {"idle", Autoplay::Idle},
                                                                    {"passive", Autoplay::Passive}};
              auto mode = modes.find(v);
              if (mode == modes.end())
                  return "--autoplay is 'play', 'idle' or 'passive', not '" + v + "'";
              o.autoplay = mode->second;
              return std::string();
          }}},
        {"--level",
         {kValue,
          [](RunOptions& o, const std::string& v) {
              auto n = ParseWhole<int>(v);
              if (!n || *n <= 0) return "--level needs a positive whole number, not '" + v + "'";
              o.level = *n;
              return std::string();
          }}},
        {"--mode",
         {kValue,
          [](RunOptions& o, const std::string& v) {
              if (v == "level") {
                  o.mode = GameMode::Level;
              } else if (v == "survival") {
                  o.mode = GameMode::Survival;
              } else {
                  return "--mode is 'level' or 'survival', not '" + v + "'";
              }
              return std::string();
          }}},
    };
    return table;
}

}  // namespace

CommandLineResult CommandLine::Parse(const std::vector<std::string>& arguments) {
    RunOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        std::optional<std::string> inlineValue;
        if (auto eq = name.find('='); eq != std::string::npos && name.rfind("--", 0) == 0) {
            inlineValue = name.substr(eq + 1);
            name.resize(eq);
        }
        auto option = OptionTable().find(name);
        if (option == OptionTable().end())
            return {std::nullopt, "unknown option '" + arguments[i] + "'"};
        std::string value;
        if (option->second.value == kOptionalValue) {
            // Only the --name=value form: a separate word after it is the next option.
            value = inlineValue.value_or("");
        } else if (option->second.value == kValue) {
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < arguments.size()) {
                value = arguments[++i];
            } else {
                return {std::nullopt, name + " needs a value"};
            }
        } else if (inlineValue) {
            return {std::nullopt, name + " takes no value"};
        }
        if (std::string error = option->second.set(options, value); !error.empty())
            return {std::nullopt, error};
    }
    if (AwaitsTime(options))
        return {std::nullopt,
                "--screenshot '" + options.screenshots.back().file + "' needs --at SECONDS"};
    return {options, {}};
}

CommandLineResult CommandLine::Parse(int argc, const char* const* argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return Parse(arguments);
}

std::string CommandLine::Usage(const std::string& program) {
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
           "\n"
           "  A window opens when a display is there (DISPLAY, WAYLAND_DISPLAY or\n"
           "  SDL_VIDEODRIVER set) and --headless is not given.\n"
           "  --window WxH      window size in pixels (default 1280x720)\n"
           "  --fullscreen      start in full screen (F11 switches)\n"
           "  --screenshot FILE --at S\n"
           "                    save a PNG of the window after S seconds of unscaled game\n"
           "                    time; repeat the pair for more shots. The run goes on\n"
           "                    afterwards unless --seconds or --frames ends it\n"
           "\n"
           "  For the game:\n"
           "  --autoplay[=MODE] a bot plays through the game's own input: 'play' (the default),\n"
           "                    'idle' (signs in, then only closes panels) or 'passive' (plays\n"
           "                    but never fights back)\n"
           "  --level N         start at level (day) N\n"
           "  --mode MODE       'level' (the days in turn) or 'survival'\n"
           "  --help            show this help\n";
}

}  // namespace platform
