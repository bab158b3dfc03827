/*
 * Runs argument lists through the engine's parser with the game's options declared on it, and
 * checks the outcome from both sides. Each list goes through Parse, which returns the engine's
 * result beside the game's options, so one test can see that neither set disturbs the other. Bad
 * input must leave the engine's options empty and put a message in its error, good input must fill
 * both halves, and the usage text must list both sets.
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

// The callback adds the game's options to the engine's parser before the arguments are read, so
// one pass handles both. The game's half is read after that pass; on a failed parse only the
// engine's half tells of it.
Parsed Parse(const std::vector<std::string>& args) {
    GameCommandLine game;
    CommandLineResult engine =
        CommandLine::Parse(args, [&game](CLI::App& app) { game.Declare(app); });
    return {engine, game.Options()};
}

TEST(GameCommandLine, RejectsBadInputWithAMessageNamingIt) {
    struct Case {
        std::vector<std::string> args;
        std::string expected;
    };
    // An option that needs a value takes the next word even when it looks like an option, so
    // "--level --frames 3" complains about '--frames'. The value of --autoplay is optional and
    // must be attached with "=", which leaves the "idle" in "--autoplay idle" as a stray word.
    const Case cases[] = {
        {{"--level", "0"}, "--level: needs a whole number from 1 to 2147483647, not '0'"},
        {{"--level", "2.5"}, "not '2.5'"},
        {{"--level", "true"}, "not 'true'"},
        {{"--level"}, "--level: 1 required N missing"},
        {{"--level", "--frames", "3"}, "not '--frames'"},
        {{"--mode", "arcade"}, "--mode: arcade not in {level,survival}"},
        {{"--mode", "1"}, "--mode: 1 not in"},
        {{"--mode", "--headless"}, "--headless not in"},
        {{"--autoplay=1"}, "--autoplay: 1 not in {play,idle,passive}"},
        {{"--autoplay=2"}, "2 not in"},
        {{"--autoplay", "idle"}, "The following argument was not expected: idle"},
        {{"--level", "3", "level1"}, "not expected: level1"},
        {{"--server", ""}, "--server: must not be empty"},
        {{"--server"}, "--server: 1 required URL missing"},
        {{"--server="}, "--server: 1 required URL missing"},
    };
    for (const Case& c : cases) {
        auto r = Parse(c.args).engine;
        EXPECT_FALSE(r.options) << c.args[0];
        // Each expected text is a fragment, so the wording around it may change freely.
        EXPECT_NE(r.error.find(c.expected), std::string::npos) << r.error;
    }
}

TEST(GameCommandLine, ParsesTheWindowAndGameOptions) {
    // Values come both as a separate word and after "=". Each --at belongs to the screenshot named
    // before it: 0 to a.png, 2.5 to b.png.
    auto [r, game] = Parse({"--window", "800x600", "--fullscreen", "--screenshot", "a.png", "--at",
                            "0", "--screenshot=b.png", "--at=2.5", "--autoplay=idle", "--level",
                            "3", "--mode", "survival", "--server", "https://kit.example/base"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->window, (WindowSize{800, 600}));
    EXPECT_TRUE(r.options->fullscreen);
    ASSERT_EQ(r.options->screenshots.size(), 2u);
    EXPECT_EQ(r.options->screenshots[0].file, "a.png");
    EXPECT_DOUBLE_EQ(r.options->screenshots[0].atSeconds, 0.0);
    EXPECT_EQ(r.options->screenshots[1].file, "b.png");
    EXPECT_DOUBLE_EQ(r.options->screenshots[1].atSeconds, 2.5);
    EXPECT_EQ(game.autoplay, Autoplay::Idle);
    EXPECT_EQ(game.level, 3);
    EXPECT_EQ(game.mode, GameMode::Survival);
    EXPECT_EQ(game.server, "https://kit.example/base");

    // Options not given stay empty instead of taking a default, except autoplay, which is Off.
    auto [plain, plainGame] = Parse({"--mode", "level"});
    ASSERT_TRUE(plain.options) << plain.error;
    EXPECT_EQ(plainGame.mode, GameMode::Level);
    EXPECT_FALSE(plain.options->window);
    EXPECT_FALSE(plain.options->fullscreen);
    EXPECT_EQ(plainGame.autoplay, Autoplay::Off);
    EXPECT_FALSE(plainGame.level);
    EXPECT_FALSE(plainGame.server);
    for (auto [word, mode] :
         {std::pair{"--autoplay", Autoplay::Play}, std::pair{"--autoplay=play", Autoplay::Play},
          std::pair{"--autoplay=", Autoplay::Play},
          std::pair{"--autoplay=passive", Autoplay::Passive}}) {
        // The --level right after a bare --autoplay must not be swallowed as its mode.
        auto [bot, botGame] = Parse({word, "--level", "2"});
        ASSERT_TRUE(bot.options) << word << ": " << bot.error;
        EXPECT_EQ(botGame.autoplay, mode) << word;
        EXPECT_EQ(botGame.level, 2) << word;
    }
    EXPECT_TRUE(plain.options->screenshots.empty());

    // The address is the kit's to judge; the command line hands it on as given.
    auto [loopback, loopbackGame] = Parse({"--server=http://127.0.0.1:8080", "--level", "010"});
    ASSERT_TRUE(loopback.options) << loopback.error;
    EXPECT_EQ(loopbackGame.server, "http://127.0.0.1:8080");
    EXPECT_EQ(loopbackGame.level, 10) << "decimal, not octal";
}

TEST(GameCommandLine, UsageListsTheEnginesAndTheGamesOptions) {
    GameCommandLine game;
    std::string usage =
        CommandLine::Usage("cellblock", [&game](CLI::App& app) { game.Declare(app); });
    // The line break, two spaces and trailing space match only an option that begins its own row,
    // not a mention inside a description.
    for (const char* option :
         {"--headless", "--frames", "--seconds", "--fast", "--data-dir", "--seed", "--help",
          "--window", "--fullscreen", "--screenshot", "--at", "--autoplay[=MODE]", "--level N",
          "--mode MODE", "--server URL"})
        EXPECT_NE(usage.find(std::string("\n  ") + option + " "), std::string::npos) << option;
    EXPECT_NE(usage.find("use the kit server at URL for this run"), std::string::npos) << usage;
    // A missing heading fails here or in the next check, since find then returns npos, the largest
    // value, on the left side.
    EXPECT_LT(usage.find("In a window:"), usage.find("For the game:"));
    EXPECT_LT(usage.find("For the game:"), usage.find("--autoplay"));
    EXPECT_EQ(usage.find("{play}"), std::string::npos) << usage;
}

}  // namespace
}  // namespace content::test
