/*
 * Checks how kit-server's arguments turn into options, or into an exit code when the program
 * should not go on. A small helper adds the program name, runs the parser and discards what it
 * prints, so the tests look only at the returned result. That result either holds options or is
 * empty with an exit code: 0 after help, 2 after a refusal. The rest covers the defaults, the
 * combinations that exclude each other, and which addresses count as loopback.
 */
#include "server/http/CommandLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "server/http/TemporaryFolder.h"

namespace server {
namespace {

CommandLine::Result Parse(const std::vector<const char*>& options) {
    // Every slot starts as the program name and the options then overwrite all but the first,
    // which leaves the usual argument layout with the name at index 0.
    std::vector<const char*> arguments(options.size() + 1, "kit-server");
    std::copy(options.begin(), options.end(), arguments.begin() + 1);
    // Catches usage and error text so it does not clutter the test output. Each capture must be
    // ended by its matching Get call, because GoogleTest allows one capture per stream at a time.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    CommandLine::Result result =
        CommandLine::Parse(static_cast<int>(arguments.size()), arguments.data());
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    return result;
}

TEST(CommandLineTest, DefaultsServeLoopbackOnPort8470) {
    CommandLine::Result result = Parse({"--db", "sqlite:/tmp/kit.db"});
    // An assertion that stops the test, since the lines below read through the optional.
    ASSERT_TRUE(result.options);
    EXPECT_EQ(result.options->database, "sqlite:/tmp/kit.db");
    EXPECT_EQ(result.options->bind, "127.0.0.1");
    EXPECT_EQ(result.options->port, 8470);
    EXPECT_EQ(result.options->rateLimit, 100);
    EXPECT_EQ(result.options->maxRequestBytes, 64u * 1024);
    EXPECT_GE(result.options->threads, 4u);
    EXPECT_TRUE(result.options->accessLog.empty());
    EXPECT_FALSE(result.options->demo);
}

TEST(CommandLineTest, ReadsEveryOption) {
    // Zero is a valid value for the port and the rate limit, while the next test shows it refused
    // for threads and request bytes. The creatives folder has to exist, which is why /tmp is used.
    CommandLine::Result result =
        Parse({"--demo", "--data", "/tmp", "--port", "0", "--bind", "::1", "--creatives", "/tmp",
               "--rate-limit", "0", "--max-request-bytes", "100", "--threads", "2", "--access-log",
               "/tmp/access.log"});
    ASSERT_TRUE(result.options);
    EXPECT_TRUE(result.options->demo);
    EXPECT_EQ(result.options->dataFolder, "/tmp");
    EXPECT_EQ(result.options->port, 0);
    EXPECT_EQ(result.options->bind, "::1");
    EXPECT_EQ(result.options->creatives, "/tmp");
    EXPECT_EQ(result.options->rateLimit, 0);
    EXPECT_EQ(result.options->maxRequestBytes, 100u);
    EXPECT_EQ(result.options->threads, 2u);
    EXPECT_EQ(result.options->accessLog, "/tmp/access.log");
}

TEST(CommandLineTest, RefusesWhatCannotRunWithExitCode2) {
    TemporaryFolder folder;
    std::string file = (folder.Path() / "data.json").string();
    // The temporary stream closes at the end of this statement, so the file is complete before
    // parsing. Because it exists, the last case below can only be refused for combining --report
    // with --import, not for a missing file.
    std::ofstream(file) << "{}";
    const std::vector<std::vector<const char*>> cases = {
        {},                                        // neither --db nor --demo
        {"--db", "sqlite:/tmp/kit.db", "--demo"},  // both
        {"--db", "mysql://kit"},                   // an unknown database
        {"--db", "sqlite:"},                       // no path
        {"--demo", "--port", "65536"},             // out of range
        {"--demo", "--port", "eighty"},            // not a number
        {"--demo", "--rate-limit", "-1"},
        {"--demo", "--threads", "0"},
        {"--demo", "--max-request-bytes", "0"},
        {"--demo", "--import", "/nonexistent/data.json"},  // --import needs --db
        {"--db", "sqlite:/tmp/kit.db", "--import", "/nonexistent/data.json"},
        {"--db", "sqlite:/tmp/kit.db", "--data", "/tmp"},  // --data is the demo's
        {"--demo", "--creatives", "/nonexistent/folder"},
        {"--demo", "--no-such-option"},
        {"--demo", "--report"},                                  // the report reads --db
        {"--db", "sqlite:/tmp/kit.db", "--date", "2027-01-02"},  // --date is the report's
        {"--db", "sqlite:/tmp/kit.db", "--report", "--date", "2027-02-30"},
        {"--db", "sqlite:/tmp/kit.db", "--report", "--date", "yesterday"},
        {"--db", "sqlite:/tmp/kit.db", "--report", "--import", file.c_str()},
    };
    for (const std::vector<const char*>& arguments : cases) {
        CommandLine::Result result = Parse(arguments);
        // Joins the arguments into one text, so a failing case can be recognised in the output.
        std::string shown;
        for (const char* argument : arguments) shown += std::string(argument) + " ";
        EXPECT_FALSE(result.options) << shown;
        EXPECT_EQ(result.exitCode, 2) << shown;
    }
}

TEST(CommandLineTest, TheReportTakesADayOrToday) {
    CommandLine::Result today = Parse({"--db", "sqlite:/tmp/kit.db", "--report"});
    ASSERT_TRUE(today.options);
    EXPECT_TRUE(today.options->report);
    // Without --date the day stays empty: the parser does not fill in today's date itself.
    EXPECT_EQ(today.options->reportDate, "");
    CommandLine::Result day =
        Parse({"--db", "sqlite:/tmp/kit.db", "--report", "--date", "2028-02-29"});
    ASSERT_TRUE(day.options);
    EXPECT_EQ(day.options->reportDate, "2028-02-29");
    EXPECT_FALSE(Parse({"--db", "sqlite:/tmp/kit.db"}).options->report);
}

TEST(CommandLineTest, HelpExitsWithZero) {
    CommandLine::Result result = Parse({"--help"});
    // Help gives no options either, just like a refusal; only the exit code of 0 tells the two
    // apart.
    EXPECT_FALSE(result.options);
    EXPECT_EQ(result.exitCode, 0);
}

TEST(CommandLineTest, KnowsLoopbackAddresses) {
    for (const char* address : {"127.0.0.1", "127.1.2.3", "::1", "localhost"}) {
        EXPECT_TRUE(CommandLine::IsLoopback(address)) << address;
    }
    for (const char* address : {"0.0.0.0", "::", "192.168.1.2", "128.0.0.1", "example.org"}) {
        EXPECT_FALSE(CommandLine::IsLoopback(address)) << address;
    }
}

}  // namespace
}  // namespace server
