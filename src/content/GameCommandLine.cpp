/*
 * Recognises three game options and turns their text into GameOptions. Find tells the engine's
 * parser how an option takes its value, and Apply passes that value to the matching setter. A
 * setter returns an empty string on success, or a message for the user, in which case the stored
 * options stay as they were.
 */
#include "content/GameCommandLine.h"

#include <cassert>
#include <charconv>
#include <map>

namespace content {
namespace {

// Accepts text only if all of it is a number that fits an int. "12x" stops early at the x, while
// an empty text, a leading space or plus sign, or a number too large gives an error, and each of
// these returns nothing.
std::optional<int> ParseWhole(const std::string& text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<platform::OptionValue> GameCommandLine::Find(const std::string& name) const {
    using platform::OptionValue;
    // A bare --autoplay means play, so its mode can only come after '='.
    if (name == "--autoplay") return OptionValue::InlineOnly;
    if (name == "--level" || name == "--mode") return OptionValue::Required;
    // Tells the caller that the name is not one of the game's options.
    return std::nullopt;
}

std::string GameCommandLine::Apply(const std::string& name, const std::string& value) {
    if (name == "--autoplay") return SetAutoplay(value);
    if (name == "--level") return SetLevel(value);
    assert(name == "--mode" && "Apply takes only the options Find knows");
    return SetMode(value);
}

std::string GameCommandLine::SetAutoplay(const std::string& value) {
    static const std::map<std::string, Autoplay> modes = {{"", Autoplay::Play},
                                                          {"play", Autoplay::Play},
                                                          {"idle", Autoplay::Idle},
                                                          {"passive", Autoplay::Passive}};
    auto mode = modes.find(value);
    if (mode == modes.end())
        return "--autoplay is 'play', 'idle' or 'passive', not '" + value + "'";
    options_.autoplay = mode->second;
    return {};
}

std::string GameCommandLine::SetLevel(const std::string& value) {
    auto n = ParseWhole(value);
    // Zero and negative numbers parse but are refused here, since days count from 1. There is no
    // upper limit at this point: a day past the last is brought into range when the gameplay scene
    // is built.
    if (!n || *n <= 0) return "--level needs a positive whole number, not '" + value + "'";
    options_.level = *n;
    return {};
}

std::string GameCommandLine::SetMode(const std::string& value) {
    if (value == "level") {
        options_.mode = GameMode::Level;
    } else if (value == "survival") {
        options_.mode = GameMode::Survival;
    } else {
        return "--mode is 'level' or 'survival', not '" + value + "'";
    }
    return {};
}

std::string GameCommandLine::Usage() const {
    return "  For the game:\n"
           "  --autoplay[=MODE] a bot plays through the game's own input: 'play' (the default),\n"
           "                    'idle' (signs in, then only closes panels) or 'passive' (plays\n"
           "                    but never fights back)\n"
           "  --level N         start at level (day) N\n"
           "  --mode MODE       'level' (the days in turn) or 'survival'\n";
}

}  // namespace content
