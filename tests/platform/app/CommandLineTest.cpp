#include <gtest/gtest.h>

#include "platform/app/CommandLine.h"

namespace platform::test {
namespace {

TEST(CommandLine, ParsesEveryOption) {
    auto r = CommandLine::Parse({"--headless", "--frames", "120", "--seconds=2.5", "--fast",
                                 "--data-dir", "/tmp/x", "--seed", "42", "--scene", "Menu"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_TRUE(r.options->headless);
    EXPECT_TRUE(r.options->fast);
    EXPECT_EQ(r.options->frames, 120);
    EXPECT_DOUBLE_EQ(*r.options->seconds, 2.5);
    EXPECT_EQ(r.options->dataDir, "/tmp/x");
    EXPECT_EQ(r.options->seed, 42u);
    EXPECT_EQ(r.options->scene, "Menu");
    EXPECT_FALSE(r.options->help);
    EXPECT_TRUE(CommandLine::Parse({}).options);
}

TEST(CommandLine, RejectsBadInputWithAMessageNamingIt) {
    struct Case {
        std::vector<std::string> args;
        std::string expected;
    };
    const Case cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "not 'ten'"},
        {{"--frames", "-3"}, "positive"},
        {{"--frames", "12x"}, "not '12x'"},
        {{"--seconds", "0"}, "positive"},
        {{"--seconds", "nan"}, "positive"},
        {{"--seed", "4294967296"}, "4294967295"},
        {{"--fast=yes"}, "takes no value"},
        {{"--windowed"}, "unknown option '--windowed'"},
        {{"--window", "1280"}, "WIDTHxHEIGHT"},
        {{"--window", "0x720"}, "WIDTHxHEIGHT"},
        {{"--window", "1280x-1"}, "WIDTHxHEIGHT"},
        {{"--window", "20000x720"}, "WIDTHxHEIGHT"},
        {{"--screenshot", "a.png"}, "'a.png' needs --at"},
        {{"--screenshot", "a.png", "--screenshot", "b.png", "--at", "1"}, "needs its --at first"},
        {{"--at", "1"}, "must follow a --screenshot"},
        {{"--screenshot", "a.png", "--at", "1", "--at", "2"}, "must follow a --screenshot"},
        {{"--screenshot", "a.png", "--at", "-1"}, "from 0"},
        {{"--screenshot", "a.png", "--at", "soon"}, "not 'soon'"},
        {{"--screenshot", ""}, "needs a file name"},
        {{"--level", "0"}, "positive"},
        {{"--mode", "arcade"}, "not 'arcade'"},
        {{"--autoplay=1"}, "not '1'"},
        {{"--headless=1"}, "takes no value"},
        {{"level1"}, "unknown option 'level1'"},
    };
    for (const Case& c : cases) {
        auto r = CommandLine::Parse(c.args);
        EXPECT_FALSE(r.options) << c.args[0];
        EXPECT_NE(r.error.find(c.expected), std::string::npos) << r.error;
    }
}

TEST(CommandLine, ParsesTheWindowAndGameOptions) {
    auto r = CommandLine::Parse({"--window", "800x600", "--fullscreen", "--screenshot", "a.png",
                                 "--at", "0", "--screenshot=b.png", "--at=2.5", "--autoplay=idle",
                                 "--level", "3", "--mode", "survival"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->window, (WindowSize{800, 600}));
    EXPECT_TRUE(r.options->fullscreen);
    ASSERT_EQ(r.options->screenshots.size(), 2u);
    EXPECT_EQ(r.options->screenshots[0].file, "a.png");
    EXPECT_DOUBLE_EQ(r.options->screenshots[0].atSeconds, 0.0);
    EXPECT_EQ(r.options->screenshots[1].file, "b.png");
    EXPECT_DOUBLE_EQ(r.options->screenshots[1].atSeconds, 2.5);
    EXPECT_EQ(r.options->autoplay, Autoplay::Idle);
    EXPECT_EQ(r.options->level, 3);
    EXPECT_EQ(r.options->mode, GameMode::Survival);

    auto plain = CommandLine::Parse({"--mode", "level"});
    ASSERT_TRUE(plain.options) << plain.error;
    EXPECT_EQ(plain.options->mode, GameMode::Level);
    EXPECT_FALSE(plain.options->window);
    EXPECT_FALSE(plain.options->fullscreen);
    EXPECT_EQ(plain.options->autoplay, Autoplay::Off);
    for (auto [word, mode] :
         {std::pair{"--autoplay", Autoplay::Play}, std::pair{"--autoplay=play", Autoplay::Play},
          std::pair{"--autoplay=passive", Autoplay::Passive}}) {
        auto bot = CommandLine::Parse({word, "--level", "2"});
        ASSERT_TRUE(bot.options) << word << ": " << bot.error;
        EXPECT_EQ(bot.options->autoplay, mode) << word;
        EXPECT_EQ(bot.options->level, 2) << word;
    }
    EXPECT_TRUE(plain.options->screenshots.empty());
}

TEST(CommandLine, UsageListsTheOptions) {
    std::string usage = CommandLine::Usage("cellblock");
    for (const char* option :
         {"--headless", "--frames", "--seconds", "--fast", "--data-dir", "--seed", "--help",
          "--window", "--fullscreen", "--screenshot", "--at", "--autoplay", "--level", "--mode"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace platform::test
