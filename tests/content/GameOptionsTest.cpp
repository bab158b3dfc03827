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
        {{Autoplay::Idle, 4, GameMode::Survival}, true, {4, true, Autoplay::Idle}},
        {{Autoplay::Passive, std::nullopt, GameMode::Level},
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

// A person starts at the splash; a run asking for a day, or one the bot plays, opens the day.
TEST(GameOptions, FirstSceneIsTheSplashUnlessADayOrTheBotIsAsked) {
    struct Case {
        GameOptions options;
        bool headless;
        std::string expected;
    };
    const Case cases[] = {
        {{}, false, "SplashScreen"},
        {{}, true, "GamePlay"},  // headless, the bot plays
        {{Autoplay::Play, std::nullopt, std::nullopt}, false, "GamePlay"},
        {{Autoplay::Idle, std::nullopt, std::nullopt}, true, "GamePlay"},
        {{Autoplay::Off, 3, std::nullopt}, false, "GamePlay"},
        {{Autoplay::Off, std::nullopt, GameMode::Survival}, false, "GamePlay"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.options.FirstScene(c.headless), c.expected)
            << "headless " << c.headless << ", level " << c.options.level.value_or(0);
}

}  // namespace
}  // namespace content::test
