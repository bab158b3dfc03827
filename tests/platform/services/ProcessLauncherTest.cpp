/*
 * Starts small system programs and checks both the ProcessResult that comes back and what the
 * child inherits. Run goes through a spawner that has to be installed first, so the first test
 * installs it and takes it away again. The other tests call SpawnWithoutShell directly and depend
 * on no installed state.
 */
#include "platform/services/ProcessLauncher.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::test {
namespace {

// These start real, harmless programs: the system's spawner is the one thing here that
// cannot be tested without.
TEST(ProcessLauncherTest, TheEngineStartsNoProgramUntilTheSystemsSpawnerIsInstalled) {
    // The spawner is shared static state, so the test clears it before the refusal check and again
    // at the end; a spawner left installed would let later tests start programs through Run.
    ProcessLauncher::Reset();
    ProcessResult result = ProcessLauncher::Run({"true"}, ProcessWait::UntilExit);
    EXPECT_FALSE(result.started);
    EXPECT_FALSE(result.notFound);
    EXPECT_NE(result.problem.find("starts no programs"), std::string::npos) << result.problem;

    ProcessLauncher::UseSystemSpawner();
    result = ProcessLauncher::Run({"true"}, ProcessWait::UntilExit);
    EXPECT_TRUE(result.Succeeded(ProcessWait::UntilExit)) << result.problem;
    ProcessLauncher::Reset();
}

TEST(ProcessLauncherTest, ArgumentsReachTheProgramAsTheyAreWithNoShellBetween) {
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
    };
    const Case cases[] = {
        {{"true"}, 0},
        {{"false"}, 1},
        // Through a shell, ';' would split these and '$HOME' would be expanded.
        {{"test", "a;b", "=", "a;b"}, 0},
        {{"test", "$HOME", "=", "$HOME"}, 0},
        {{"test", "x y", "=", "x y"}, 0},
        {{"sh", "-c", "exit 7"}, 7},
    };
    for (const Case& c : cases) {
        ProcessResult result =
            ProcessLauncher::SpawnWithoutShell(c.arguments, ProcessWait::UntilExit);
        EXPECT_TRUE(result.started) << c.arguments[0] << ": " << result.problem;
        // The index picks a label for the failure message without running past the end: a lone
        // program name gives 1 % 1 = 0, while four words give 1 % 4 = 1, the first real argument.
        EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments[1 % c.arguments.size()];
    }
}

TEST(ProcessLauncherTest, AMissingProgramIsReportedAsNotFound) {
    // A missing program has to be reported in both modes, even in the detached one, where nobody
    // waits for an exit code.
    for (ProcessWait wait : {ProcessWait::UntilExit, ProcessWait::Detached}) {
        ProcessResult result =
            ProcessLauncher::SpawnWithoutShell({"cellblock-no-such-tool", "--x"}, wait);
        EXPECT_FALSE(result.started);
        EXPECT_TRUE(result.notFound);
        EXPECT_FALSE(result.problem.empty());
        EXPECT_FALSE(result.Succeeded(wait));
    }
    ProcessResult detached = ProcessLauncher::SpawnWithoutShell({"true"}, ProcessWait::Detached);
    EXPECT_TRUE(detached.Succeeded(ProcessWait::Detached));
}

TEST(ProcessLauncherTest, TheChildGetsNoneOfTheGamesFilesAndNoTerminalInput) {
    int fd = ::open("/dev/null", O_RDONLY);  // without O_CLOEXEC, as a careless library would
    // Descriptors 0 to 2 are the standard streams, which the child has open itself, so the leak
    // check means something only from 3 upwards.
    ASSERT_GE(fd, 3);
    // The child's sh replaces $$ with its own process id, so the path looks into the child's
    // descriptor table and not the test's.
    const std::string mine = "/proc/$$/fd/" + std::to_string(fd);
    ProcessResult closed = ProcessLauncher::SpawnWithoutShell({"sh", "-c", "test ! -e " + mine},
                                                              ProcessWait::UntilExit);
    EXPECT_EQ(closed.exitCode, 0) << "descriptor " << fd << " leaked into the child";
    ProcessResult quiet =
        ProcessLauncher::SpawnWithoutShell({"sh", "-c",
                                            "test \"$(readlink /proc/$$/fd/0)\" = /dev/null && "
                                            "test \"$(readlink /proc/$$/fd/1)\" = /dev/null"},
                                           ProcessWait::UntilExit);
    EXPECT_EQ(quiet.exitCode, 0) << "standard input and output are not /dev/null";
    ::close(fd);
}

}  // namespace
}  // namespace platform::test
