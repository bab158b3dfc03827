/*
 * Feeds argument lists to the command-line parser and checks that it returns either filled options
 * or an error text. Good input covers each option's value, bad input the wording of the message,
 * and the usage text must mention the listed options.
 */
#include <gtest/gtest.h>

#include "platform/CommandLine.h"

namespace platform::test {
namespace {

TEST(CommandLine, ParsesEveryOption) {
    // Values come in both spellings, as a separate argument and after an equals sign.
    auto r = CommandLine::Parse({"--headless", "--frames", "120", "--seconds=2.5", "--fast",
                                 "--data-dir", "/tmp/x", "--seed", "42", "--scene", "Menu"});
    // Stop here on failure, since the lines below read through options.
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
        // A fragment that must occur somewhere in the error, so the rest of the wording may
        // change.
        std::string expected;
    };
    // 4294967296 is one more than a 32-bit unsigned seed can hold, and the message must name the
    // largest allowed. NaN needs its own row because it compares false with everything, so a plain
    // "less than or equal to zero" test would let it through.
    const Case cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "not 'ten'"},
        {{"--frames", "-3"}, "positive"},
        {{"--frames", "12x"}, "not '12x'"},
        {{"--seconds", "0"}, "positive"},
        {{"--seconds", "nan"}, "positive"},
        {{"--seed", "4294967296"}, "4294967295"},
        {{"--fast=yes"}, "takes no value"},
        {{"--window"}, "unknown option '--window'"},
        {{"level1"}, "unknown option 'level1'"},
    };
    for (const Case& c : cases) {
        auto r = CommandLine::Parse(c.args);
        EXPECT_FALSE(r.options) << c.args[0];
        EXPECT_NE(r.error.find(c.expected), std::string::npos) << r.error;
    }
}

TEST(CommandLine, UsageListsTheOptions) {
    std::string usage = CommandLine::Usage("cellblock");
    for (const char* option :
         {"--headless", "--frames", "--seconds", "--fast", "--data-dir", "--seed", "--help"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace platform::test
