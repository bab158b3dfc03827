#include <gtest/gtest.h>

#include <optional>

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

}  // namespace
}  // namespace content::test
