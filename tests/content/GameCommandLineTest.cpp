/*
 * Runs argument lists through the engine's parser with the game's own options plugged in, and
 * checks both results. Parse is the shared path: the engine part carries either options or an
 * error, and the game part carries what the game's parser collected. The tests cover refused
 * input, accepted values with their defaults, and the usage text.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "content/GameCommandLine.h"
#include "platform/app/CommandLine.h"

namespace content::test {
namespace {

using platform::CommandLine;
using platform::CommandLineResult;
using platform::WindowSize;

// The program's whole command line, the engine's options and the game's.
struct Parsed {
    CommandLineResult engine;
    GameOptions game;
};

Parsed Parse(const std::vector<std::string>& args) {
    GameCommandLine game;
    // The engine's parser fills game as it goes, so Options() is read only afterwards.
    CommandLineResult engine = CommandLine::Parse(args, &game);
    return {engine, game.Options()};
}

TEST(GameCommandLine, RejectsBadInputWithAMessageNamingIt) {
    struct Case {
        std::vector<std::string> args;
        std::string expected;
    };
    // --level and --mode take the next word as their value even when it looks like an option, and
    // then refuse it. --autoplay takes a value only after '=', so a separate "idle" is an unknown
    // option.
    const Case cases[] = {
        {{"--level", "0"}, "positive"},
        {{"--level", "2.5"}, "not '2.5'"},
        {{"--level"}, "--level needs a value"},
        {{"--level", "--frames", "3"}, "not '--frames'"},
        {{"--mode", "arcade"}, "not 'arcade'"},
        {{"--mode", "--headless"}, "not '--headless'"},
        {{"--autoplay=1"}, "not '1'"},
        {{"--autoplay", "idle"}, "unknown option 'idle'"},
        {{"--level", "3", "level1"}, "unknown option 'level1'"},
    };
    for (const Case& c : cases) {
        auto r = Parse(c.args).engine;
        EXPECT_FALSE(r.options) << c.args[0];
        EXPECT_NE(r.error.find(c.expected), std::string::npos) << r.error;
    }
}

TEST(GameCommandLine, ParsesTheWindowAndGameOptions) {
    auto [r, game] = Parse({"--window", "800x600", "--fullscreen", "--screenshot", "a.png", "--at",
                            "0", "--screenshot=b.png", "--at=2.5", "--autoplay=idle", "--level",
                            "3", "--mode", "survival"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->window, (WindowSize{800, 600}));
    EXPECT_TRUE(r.options->fullscreen);
    // Stops the test before the indexing below if the count is wrong. Each --at sets the time of
    // the screenshot named before it: 0 for a.png, 2.5 for b.png.
    ASSERT_EQ(r.options->screenshots.size(), 2u);
    EXPECT_EQ(r.options->screenshots[0].file, "a.png");
    EXPECT_DOUBLE_EQ(r.options->screenshots[0].atSeconds, 0.0);
    EXPECT_EQ(r.options->screenshots[1].file, "b.png");
    EXPECT_DOUBLE_EQ(r.options->screenshots[1].atSeconds, 2.5);
    EXPECT_EQ(game.autoplay, Autoplay::Idle);
    EXPECT_EQ(game.level, 3);
    EXPECT_EQ(game.mode, GameMode::Survival);

    auto [plain, plainGame] = Parse({"--mode", "level"});
    ASSERT_TRUE(plain.options) << plain.error;
    EXPECT_EQ(plainGame.mode, GameMode::Level);
    EXPECT_FALSE(plain.options->window);
    EXPECT_FALSE(plain.options->fullscreen);
    EXPECT_EQ(plainGame.autoplay, Autoplay::Off);
    for (auto [word, mode] :
         {std::pair{"--autoplay", Autoplay::Play}, std::pair{"--autoplay=play", Autoplay::Play},
          std::pair{"--autoplay=passive", Autoplay::Passive}}) {
        // The bare --autoplay is followed by another option here, which shows that it means Play
        // and does not swallow --level.
        auto [bot, botGame] = Parse({word, "--level", "2"});
        ASSERT_TRUE(bot.options) << word << ": " << bot.error;
        EXPECT_EQ(botGame.autoplay, mode) << word;
        EXPECT_EQ(botGame.level, 2) << word;
    }
    EXPECT_TRUE(plain.options->screenshots.empty());
}

TEST(GameCommandLine, UsageListsTheEnginesAndTheGamesOptions) {
    GameCommandLine game;
    std::string usage = CommandLine::Usage("cellblock", &game);
    for (const char* option :
         {"--headless", "--frames", "--seconds", "--fast", "--data-dir", "--seed", "--help",
          "--window", "--fullscreen", "--screenshot", "--at", "--autoplay", "--level", "--mode"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    // The game's options sit under their own heading, ahead of the closing --help. A missing
    // heading makes find return npos, the largest value, so this fails then too.
    EXPECT_LT(usage.find("For the game:"), usage.find("--autoplay"));
    EXPECT_LT(usage.find("--mode"), usage.find("--help")) << "--help closes the list";
}

}  // namespace
}  // namespace content::test
