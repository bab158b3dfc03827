/*
 * Feeds argument lists to CommandLine::Parse and checks either the options it fills in or the
 * error it reports. A result without options means failure, and the error then says which argument
 * was at fault. The later tests pass in ProgramOptions, an extension that Parse consults for the
 * names it accepts and hands their values to, and that also contributes a section to the usage
 * text.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/app/CommandLine.h"

namespace platform::test {
namespace {

TEST(CommandLine, ParsesEveryOption) {
    // Mixes both spellings of a value, "--frames 120" as two words and "--seconds=2.5" as one,
    // with flags in between, so a parser that consumes one word too many or too few shifts
    // everything after it.
    auto r = CommandLine::Parse({"--headless", "--frames", "120", "--seconds=2.5", "--fast",
                                 "--data-dir", "/tmp/x", "--seed", "42", "--scene", "Menu"});
    // Stops the test here on failure, because the lines below dereference the options.
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_TRUE(r.options->headless);
    EXPECT_TRUE(r.options->fast);
    EXPECT_EQ(r.options->frames, 120);
    EXPECT_DOUBLE_EQ(*r.options->seconds, 2.5);
    EXPECT_EQ(r.options->dataDir, "/tmp/x");
    EXPECT_EQ(r.options->seed, 42u);
    EXPECT_EQ(r.options->scene, "Menu");
    EXPECT_FALSE(r.options->help);
    // No arguments at all is a valid command line.
    EXPECT_TRUE(CommandLine::Parse({}).options);
}

TEST(CommandLine, RejectsBadInputWithAMessageNamingIt) {
    struct Case {
        std::vector<std::string> args;
        std::string expected;
    };
    // Some rows sit right at a limit. 4294967296 is one more than a 32-bit unsigned seed can hold,
    // and the message must name the largest allowed value, 4294967295. "nan" parses as a number
    // but is not greater than zero, so it has to be refused as not positive. 20000x720 has two
    // positive sides and still fails, so the size has an upper bound too. An --at belongs to the
    // --screenshot before it: a second screenshot may not start while one waits for its time, and
    // a second --at has nothing left to attach to.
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
        {{"--autoplay"}, "unknown option '--autoplay'"},
        {{"--level", "3"}, "unknown option '--level'"},
        {{"--headless=1"}, "takes no value"},
        {{"level1"}, "unknown option 'level1'"},
    };
    for (const Case& c : cases) {
        auto r = CommandLine::Parse(c.args);
        EXPECT_FALSE(r.options) << c.args[0];
        // Looks for a fragment only, so the rest of the wording can change without touching the
        // table.
        EXPECT_NE(r.error.find(c.expected), std::string::npos) << r.error;
    }
}

TEST(CommandLine, ParsesTheWindowOptions) {
    // Two screenshots, each with its own time, in both spellings. Time 0 is accepted here, unlike
    // the zero for --seconds, which is refused.
    auto r = CommandLine::Parse({"--window", "800x600", "--fullscreen", "--screenshot", "a.png",
                                 "--at", "0", "--screenshot=b.png", "--at=2.5"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->window, (WindowSize{800, 600}));
    EXPECT_TRUE(r.options->fullscreen);
    // The size must hold before the elements are indexed.
    ASSERT_EQ(r.options->screenshots.size(), 2u);
    EXPECT_EQ(r.options->screenshots[0].file, "a.png");
    EXPECT_DOUBLE_EQ(r.options->screenshots[0].atSeconds, 0.0);
    EXPECT_EQ(r.options->screenshots[1].file, "b.png");
    EXPECT_DOUBLE_EQ(r.options->screenshots[1].atSeconds, 2.5);

    // Without the window options the window stays unset instead of taking a default size.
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
    // Both flags may be given together, and the option between them still gets its value.
    auto both = CommandLine::Parse({"--notifications", "--data-dir", "/d", "--notify-due"});
    ASSERT_TRUE(both.options) << both.error;
    EXPECT_TRUE(both.options->listNotifications);
    EXPECT_TRUE(both.options->notifyDue);
    EXPECT_EQ(both.options->dataDir, "/d");
    for (const char* bad : {"--notify-due=1", "--notifications=all"}) {
        auto r = CommandLine::Parse({bad});
        EXPECT_FALSE(r.options) << bad;
        EXPECT_NE(r.error.find("takes no value"), std::string::npos) << r.error;
    }
}

TEST(CommandLine, UsageListsTheOptions) {
    std::string usage = CommandLine::Usage("cellblock");
    for (const char* option :
         {"--headless", "--frames", "--seconds", "--fast", "--data-dir", "--seed", "--help",
          "--window", "--fullscreen", "--screenshot", "--at", "--notifications", "--notify-due"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    EXPECT_EQ(usage.find("For the game"), std::string::npos) << "no program's options";
}

// A program's options: a flag, one with a value and one whose value comes only after '='.
// Every value taken is noted as "name=value"; the value "bad" is refused.
class ProgramOptions final : public CommandLineExtension {
public:
    // The answer decides how Parse reads the words that follow: None refuses "=value", Required
    // takes the next word if there is no "=", and InlineOnly never touches the next word. An empty
    // optional makes the name an unknown option.
    std::optional<OptionValue> Find(const std::string& name) const override {
        if (name == "--loud") return OptionValue::None;
        if (name == "--colour") return OptionValue::Required;
        if (name == "--tune") return OptionValue::InlineOnly;
        return std::nullopt;
    }
    // An empty return means the value was accepted; any other text becomes the parse error.
    // substr(2) drops the leading dashes, so "--colour" with "bad" gives "bad colour".
    std::string Apply(const std::string& name, const std::string& value) override {
        if (value == "bad") return "bad " + name.substr(2);
        taken.push_back(name + "=" + value);
        return {};
    }
    std::string Usage() const override { return "  For the program:\n  --loud\n"; }
    std::vector<std::string> taken;
};

TEST(CommandLine, AProgramsOptionsAreReadAmongTheEnginesByTheSameRules) {
    ProgramOptions program;
    auto r = CommandLine::Parse({"--loud", "--frames", "3", "--colour", "red", "--tune",
                                 "--headless", "--colour=blue", "--tune=x"},
                                &program);
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->frames, 3);
    EXPECT_TRUE(r.options->headless) << "a bare --tune leaves the next word alone";
    // The values arrive in command-line order, and a repeated option is passed on each time
    // instead of being merged. A flag or a bare --tune comes with an empty value, hence "--loud="
    // and "--tune=".
    EXPECT_EQ(program.taken, (std::vector<std::string>{"--loud=", "--colour=red",
                                                       "--tune=", "--colour=blue", "--tune=x"}));

    struct Case {
        std::vector<std::string> args;
        std::string expected;
    };
    // In the "--tune x" row the bare --tune leaves x unread, so x is then looked up as an option
    // of its own and refused.
    const Case cases[] = {
        {{"--loud=1"}, "--loud takes no value"},
        {{"--colour"}, "--colour needs a value"},
        {{"--tune", "x"}, "unknown option 'x'"},
        {{"--colour", "bad"}, "bad colour"},
        {{"--colour", "red", "--quiet"}, "unknown option '--quiet'"},
    };
    for (const Case& c : cases) {
        // A new extension for each row keeps values taken by one row out of the next.
        ProgramOptions fresh;
        auto bad = CommandLine::Parse(c.args, &fresh);
        EXPECT_FALSE(bad.options) << c.args[0];
        // Compared as a whole, so an extension's own message must reach the caller with nothing
        // added.
        EXPECT_EQ(bad.error, c.expected);
    }

    std::string usage = CommandLine::Usage("cellblock", &program);
    auto window = usage.find("--screenshot");
    auto own = usage.find("For the program:");
    auto help = usage.find("--help");
    // Must come before the comparisons: npos is the largest value, so a missing section would pass
    // the first of them.
    ASSERT_NE(own, std::string::npos);
    EXPECT_LT(window, own) << "the program's options follow the engine's";
    EXPECT_LT(own, help) << "--help closes the list";
}

}  // namespace
}  // namespace platform::test
