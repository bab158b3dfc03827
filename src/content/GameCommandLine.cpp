#include "content/GameCommandLine.h"

#include <CLI/CLI.hpp>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/NonEmpty.h"
#include "platform/app/WholeNumber.h"

namespace content {
namespace {

constexpr const char* kGroup = "For the game";

template <class T>
using Words = std::vector<std::pair<std::string, T>>;

const Words<Autoplay> kAutoplayModes = {
    {"play", Autoplay::Play}, {"idle", Autoplay::Idle}, {"passive", Autoplay::Passive}};
const Words<GameMode> kGameModes = {{"level", GameMode::Level}, {"survival", GameMode::Survival}};

// One of `words`, handed on as its value. The word is checked first: CLI11's
// CheckedTransformer alone would also take a value's number ("--mode 1").
template <class T>
CLI::Validator OneOf(const Words<T>& words) {
    CLI::Validator choice = CLI::IsMember(words) & CLI::Transformer(words);
    return choice.description("");
}

}  // namespace

void GameCommandLine::Declare(CLI::App& app) {
    // A flag, so a bare --autoplay means play and the word after it is an option of its own;
    // a mode comes only after '='.
    app.add_flag("--autoplay{play}", options_.autoplay,
                 "a bot plays through the game's own input: 'play' (the default),\n"
                 "'idle' (signs in, then only closes panels) or 'passive' (plays\n"
                 "but never fights back)")
        ->option_text("[=MODE]")
        ->transform(OneOf(kAutoplayModes))
        ->group(kGroup);
    app.add_option("--level", options_.level, "start at level (day) N")
        ->type_name("N")
        ->transform(platform::WholeNumber(1, std::numeric_limits<int>::max()))
        ->group(kGroup);
    app.add_option("--mode", options_.mode, "'level' (the days in turn) or 'survival'")
        ->type_name("MODE")
        ->transform(OneOf(kGameModes))
        ->group(kGroup);
    // Only read here: the kit's server settings check the address when they take it.
    app.add_option("--server", options_.server,
                   "use the kit server at URL for this run: its base address, https\n"
                   "unless it is a loopback address")
        ->type_name("URL")
        ->check(platform::NonEmpty())
        ->group(kGroup);
}

}  // namespace content
