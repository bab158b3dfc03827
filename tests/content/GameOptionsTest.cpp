#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "content/GameOptions.h"

namespace content::test {
namespace {

// What the day opens with: the options as given, except that a headless run with no bot
// asked for gets the bot playing.
TEST(GameOptions, LaunchTheDayAsAsked) {
    struct Case {
        GameOptions options;
        bool headless;
        GamePlayLaunch expected;
    };
    const Case cases[] = {
        {{}, true, {std::nullopt, false, Autoplay::Play}},
        {{}, false, {std::nullopt, false, Autoplay::Off}},
        {{Autoplay::Idle, 4, GameMode::Survival, std::nullopt}, true, {4, true, Autoplay::Idle}},
        {{Autoplay::Passive, std::nullopt, GameMode::Level, std::nullopt},
         false,
         {std::nullopt, false, Autoplay::Passive}},
    };
    for (const Case& c : cases) {
        GamePlayLaunch launch = c.options.Launch(c.headless);
        EXPECT_EQ(launch.level, c.expected.level);
        EXPECT_EQ(launch.survival, c.expected.survival);
        EXPECT_EQ(launch.autoplay, c.expected.autoplay) << "headless " << c.headless;
    }
}

// Every run starts at the splash, the bot's too; only a run asking for a day opens it.
TEST(GameOptions, FirstSceneIsTheSplashUnlessADayIsAsked) {
    struct Case {
        GameOptions options;
        std::string expected;
    };
    const Case cases[] = {
        {{}, "SplashScreen"},
        {{Autoplay::Play, std::nullopt, std::nullopt, std::nullopt}, "SplashScreen"},
        {{Autoplay::Idle, std::nullopt, std::nullopt, std::nullopt}, "SplashScreen"},
        {{Autoplay::Off, 3, std::nullopt, std::nullopt}, "GamePlay"},
        {{Autoplay::Play, 3, std::nullopt, std::nullopt}, "GamePlay"},
        {{Autoplay::Off, std::nullopt, GameMode::Survival, std::nullopt}, "GamePlay"},
        {{Autoplay::Off, std::nullopt, GameMode::Level, std::nullopt}, "GamePlay"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.options.FirstScene(), c.expected) << "level " << c.options.level.value_or(0);
}

// The bot takes the menus whenever it plays from the splash: headless with no bot asked for
// too, never in a window without one, never when the day opens directly.
TEST(GameOptions, TheBotPlaysTheMenusWhenItPlaysAndNoDayIsAsked) {
    struct Case {
        GameOptions options;
        bool headless;
        bool expected;
    };
    const Case cases[] = {
        {{}, true, true},
        {{}, false, false},
        {{Autoplay::Passive, std::nullopt, std::nullopt, std::nullopt}, false, true},
        {{Autoplay::Off, 2, std::nullopt, std::nullopt}, true, false},
        {{Autoplay::Play, std::nullopt, GameMode::Survival, std::nullopt}, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.options.BotPlaysTheMenus(c.headless), c.expected)
            << "headless " << c.headless << ", level " << c.options.level.value_or(0);
}

}  // namespace
}  // namespace content::test
