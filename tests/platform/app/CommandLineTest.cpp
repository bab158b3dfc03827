/*
 * Checks how CommandLine turns an argument list into options or an error, and how it prints its
 * usage text. A parse result carries either options or a message, so tests of good input assert
 * the options first and print the error if they are absent. Tables of bad input check that the
 * message names the offending option or value. The last part passes in a callable that declares a
 * program's own options on the same CLI11 parser, and checks that they mix with the engine's in
 * parsing, in errors and in the usage text.
 */
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/CommandLine.h"
#include "platform/app/NoValue.h"

namespace platform::test {
namespace {

TEST(CommandLine, ParsesEveryOption) {
    // Values are given both as the next word and after '=', since both spellings must work.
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
    // No arguments at all is a valid command line, not an error.
    EXPECT_TRUE(CommandLine::Parse({}).options);

    // Asking for help comes back as a flag in valid options, so acting on it is left to the
    // caller.
    auto help = CommandLine::Parse({"--headless", "--help"});
    ASSERT_TRUE(help.options) << help.error;
    EXPECT_TRUE(help.options->help);
}

// CLI11's own reading of numbers takes hex and octal and saturates a 64-bit one; ours is
// decimal, and an option given twice keeps its last value.
TEST(CommandLine, ReadsNumbersAsDecimalAndKeepsTheLastValue) {
    // Read as octal, "010" would be 8. The seed is 2^32 - 1, the largest that fits 32 bits; the
    // next number up is among the refused inputs below.
    auto r = CommandLine::Parse({"--frames", "010", "--seed", "4294967295", "--seconds", "1e-3"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->frames, 10) << "not octal";
    EXPECT_EQ(r.options->seed, std::numeric_limits<std::uint32_t>::max());
    EXPECT_DOUBLE_EQ(*r.options->seconds, 0.001);

    // The repeats mix the two spellings, because "--frames 3" followed by "--frames=4" must count
    // as the same option given twice.
    auto twice = CommandLine::Parse(
        {"--frames", "3", "--seed=0", "--frames=4", "--scene", "A", "--scene", "B"});
    ASSERT_TRUE(twice.options) << twice.error;
    EXPECT_EQ(twice.options->frames, 4);
    EXPECT_EQ(twice.options->seed, 0u);
    EXPECT_EQ(twice.options->scene, "B");
}

TEST(CommandLine, RejectsBadInputWithAMessageNamingIt) {
    struct Case {
        std::vector<std::string> args;
        // A fragment of the message is enough, so a case can pin just the part it is about.
        std::string expected;
    };
    // The lower bounds differ by option: frames start at 1, seconds must be above 0, while a seed
    // and a screenshot time may be 0. The twenty nines exceed even an unsigned 64-bit number and
    // must be refused, not clamped. The --at cases fix the pairing rule: each --screenshot needs
    // its own --at before the next --screenshot, and an --at with no screenshot waiting for it is
    // an error.
    const Case cases[] = {
        {{"--frames"}, "--frames: 1 required N missing"},
        {{"--frames", "ten"}, "--frames: needs a whole number from 1 to "},
        {{"--frames", "-3"}, "from 1 to 9223372036854775807, not '-3'"},
        {{"--frames", "12x"}, "not '12x'"},
        {{"--frames", "0x10"}, "not '0x10'"},
        {{"--frames", "99999999999999999999"}, "not '99999999999999999999'"},
        {{"--seconds", "0"}, "--seconds: needs a number above 0, not '0'"},
        {{"--seconds", "nan"}, "above 0, not 'nan'"},
        {{"--seconds", "inf"}, "above 0, not 'inf'"},
        {{"--seed", "4294967296"}, "from 0 to 4294967295, not '4294967296'"},
        {{"--seed", "-1"}, "not '-1'"},
        {{"--data-dir", ""}, "--data-dir: must not be empty"},
        {{"--fast=yes"}, "--fast: takes no value"},
        {{"--fullscreen=false"}, "--fullscreen: takes no value"},
        {{"--windowed"}, "The following argument was not expected: --windowed"},
        {{"--window", "1280"}, "WIDTHxHEIGHT"},
        {{"--window", "0x720"}, "WIDTHxHEIGHT"},
        {{"--window", "1280x-1"}, "WIDTHxHEIGHT"},
        {{"--window", "20000x720"}, "--window: needs WIDTHxHEIGHT from 1x1 to 16384x16384"},
        {{"--screenshot", "a.png"}, "--screenshot: 'a.png' needs --at"},
        {{"--screenshot", "a.png", "--screenshot", "b.png", "--at", "1"},
         "'a.png' needs its --at first"},
        {{"--at", "1"}, "--at: must follow a --screenshot"},
        {{"--screenshot", "a.png", "--at", "1", "--at", "2"}, "must follow a --screenshot"},
        {{"--screenshot", "a.png", "--at", "-1"}, "--at: needs a number from 0, not '-1'"},
        {{"--screenshot", "a.png", "--at", "soon"}, "not 'soon'"},
        {{"--screenshot", ""}, "--screenshot: must not be empty"},
        {{"--autoplay"}, "not expected: --autoplay"},
        {{"--level", "3"}, "not expected: --level 3"},
        {{"--headless=1"}, "--headless: takes no value"},
        {{"level1"}, "not expected: level1"},
    };
    for (const Case& c : cases) {
        auto r = CommandLine::Parse(c.args);
        EXPECT_FALSE(r.options) << c.args[0];
        EXPECT_NE(r.error.find(c.expected), std::string::npos) << r.error;
    }
}

TEST(CommandLine, ParsesTheWindowOptions) {
    // Screenshots are the exception to "the last value wins": each one adds an entry, and the --at
    // that follows belongs to it, so a.png gets 0 and b.png gets 2.5.
    auto r = CommandLine::Parse({"--window", "800x600", "--fullscreen", "--screenshot", "a.png",
                                 "--at", "0", "--screenshot=b.png", "--at=2.5"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->window, (WindowSize{800, 600}));
    EXPECT_TRUE(r.options->fullscreen);
    ASSERT_EQ(r.options->screenshots.size(), 2u);
    EXPECT_EQ(r.options->screenshots[0].file, "a.png");
    EXPECT_DOUBLE_EQ(r.options->screenshots[0].atSeconds, 0.0);
    EXPECT_EQ(r.options->screenshots[1].file, "b.png");
    EXPECT_DOUBLE_EQ(r.options->screenshots[1].atSeconds, 2.5);

    auto plain = CommandLine::Parse({"--headless"});
    ASSERT_TRUE(plain.options) << plain.error;
    EXPECT_FALSE(plain.options->window);
    EXPECT_FALSE(plain.options->fullscreen);
    EXPECT_TRUE(plain.options->screenshots.empty());
}

TEST(CommandLine, TheReminderOptionsAreFlagsThatReplaceTheRun) {
    auto plain = CommandLine::Parse({"--headless"});
    ASSERT_TRUE(plain.options);
    EXPECT_FALSE(plain.options->listNotifications);
    EXPECT_FALSE(plain.options->notifyDue);
    EXPECT_FALSE(plain.options->listAnalytics);
    // The two flags may be given together and with a data folder; the parser reports both and does
    // not choose between them.
    auto both = CommandLine::Parse({"--notifications", "--data-dir", "/d", "--notify-due"});
    ASSERT_TRUE(both.options) << both.error;
    EXPECT_TRUE(both.options->listNotifications);
    EXPECT_TRUE(both.options->notifyDue);
    EXPECT_FALSE(both.options->listAnalytics);
    EXPECT_EQ(both.options->dataDir, "/d");
    auto analytics = CommandLine::Parse({"--analytics"});
    ASSERT_TRUE(analytics.options) << analytics.error;
    EXPECT_TRUE(analytics.options->listAnalytics);
    // CLI11 lets a flag take a value after '=' by default, so the refusal has to be added to each
    // flag and is checked for each one here.
    for (const char* bad : {"--notify-due=1", "--notifications=all", "--analytics=yes"}) {
        auto r = CommandLine::Parse({bad});
        EXPECT_FALSE(r.options) << bad;
        EXPECT_NE(r.error.find("takes no value"), std::string::npos) << r.error;
    }
}

TEST(CommandLine, UsageListsTheOptions) {
    std::string usage = CommandLine::Usage("cellblock");
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(usage.rfind("Usage: cellblock", 0), 0u) << usage;
    for (const char* option :
         {"--headless", "--frames N", "--seconds S", "--fast", "--data-dir DIR", "--seed N",
          "--help", "--window WxH", "--fullscreen", "--screenshot FILE", "--at S",
          "--notifications", "--notify-due", "--analytics"})
        EXPECT_NE(usage.find(std::string("\n  ") + option + " "), std::string::npos) << option;
    EXPECT_NE(usage.find("stop after N frames"), std::string::npos) << "with what they do";
    EXPECT_LT(usage.find("--notify-due"), usage.find("In a window:"));
    // A missing heading would make find return npos, the largest value, and fail this comparison.
    EXPECT_LT(usage.find("In a window:"), usage.find("--window"));
    EXPECT_EQ(usage.find("For the game"), std::string::npos) << "no program's options";
}

// A program's options: a flag, one with a value and one whose value comes only after '='.
struct ProgramOptions {
    // CLI11 writes straight into these fields while parsing, so they keep their values afterwards;
    // a test that needs a clean start makes a new object.
    bool loud = false;
    std::optional<std::string> colour;
    std::string tune;

    // The callable holds a pointer to this object, which must therefore outlive each Parse or
    // Usage call that is given it.
    CommandLine::Declare Declarer() {
        return [this](CLI::App& app) {
            app.add_flag("--loud", loud, "louder")->check(NoValue())->group("For the program");
            // A CLI11 validator returns an empty string to accept a value and the error text to
            // refuse it; that text ends up behind the option's name, as in "--colour: bad colour".
            app.add_option("--colour", colour, "the colour")
                ->check(CLI::Validator(
                    [](std::string& v) { return v == "bad" ? "bad colour" : std::string(); }, ""))
                ->group("For the program");
            // The braces give the value a bare flag stands for: "--tune" stores "on", "--tune=x"
            // stores "x". Being a flag, it never takes the following word, so in "--tune x" the x
            // is left over and refused.
            app.add_flag("--tune{on}", tune, "the tune")
                ->option_text("[=WORD]")
                ->group("For the program");
        };
    }
};

TEST(CommandLine, AProgramsOptionsAreReadAmongTheEnginesByTheSameRules) {
    ProgramOptions program;
    // --tune stands right before --headless on purpose: if it took the next word as its value,
    // --headless would be lost.
    auto r = CommandLine::Parse(
        {"--loud", "--frames", "3", "--colour", "red", "--tune", "--headless", "--colour=blue"},
        program.Declarer());
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->frames, 3);
    EXPECT_TRUE(r.options->headless) << "a bare --tune leaves the next word alone";
    EXPECT_TRUE(program.loud);
    EXPECT_EQ(program.colour, "blue") << "the last value";
    EXPECT_EQ(program.tune, "on");
    ProgramOptions inlineValue;
    ASSERT_TRUE(CommandLine::Parse({"--tune=x"}, inlineValue.Declarer()).options);
    EXPECT_EQ(inlineValue.tune, "x");

    struct Case {
        std::vector<std::string> args;
        std::string expected;
    };
    const Case cases[] = {
        {{"--loud=1"}, "--loud: takes no value"},
        {{"--colour"}, "--colour: 1 required TEXT missing"},
        {{"--tune", "x"}, "The following argument was not expected: x"},
        {{"--colour", "bad"}, "--colour: bad colour"},
        {{"--colour", "red", "--quiet"}, "The following argument was not expected: --quiet"},
    };
    for (const Case& c : cases) {
        // A new object for each case keeps values stored by an earlier parse out of this one.
        ProgramOptions fresh;
        auto bad = CommandLine::Parse(c.args, fresh.Declarer());
        EXPECT_FALSE(bad.options) << c.args[0];
        // Here the whole message is compared, so extra text around it would fail as well.
        EXPECT_EQ(bad.error, c.expected);
    }

    std::string usage = CommandLine::Usage("cellblock", program.Declarer());
    auto window = usage.find("--screenshot");
    auto own = usage.find("For the program:");
    // This must come before the order check, since npos for a missing heading would compare
    // greater and let that check pass.
    ASSERT_NE(own, std::string::npos) << usage;
    EXPECT_LT(window, own) << "the program's options follow the engine's";
    EXPECT_NE(usage.find("  --tune[=WORD] "), std::string::npos)
        << "a flag's value after '=', not CLI11's {default}:\n"
        << usage;
}

TEST(CommandLine, AProgramCannotTakeOverAnEngineOption) {
    auto fast = [](CLI::App& app) { app.add_flag("--fast"); };
    // The argument list is empty, so the clash shows up while options are being declared. It
    // leaves Parse as an exception and not as an error message, unlike bad user input.
    EXPECT_THROW(CommandLine::Parse({}, fast), CLI::OptionAlreadyAdded);
}

}  // namespace
}  // namespace platform::test
