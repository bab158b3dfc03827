#pragma once
// Starts the system's programs the native services hand work to (the address handler, the
// desktop's notification tool, systemctl), always without a shell: the program is looked up
// on PATH and gets its arguments as a vector, so nothing in an argument is ever parsed as a
// command.
//
// The spawner is a process boundary, so it can be swapped: the engine starts with one that
// starts nothing (tests and benchmarks never launch programs by accident); the program
// installs the system's with UseSystemSpawner(), and tests install a recorder. Main thread.

#include <functional>
#include <string>
#include <vector>

namespace platform {

enum class ProcessWait {
    Detached,   // returns once the program started; it is reaped later
    UntilExit,  // returns when it exits, or kills it after kLongestWaitSeconds
};

struct ProcessResult {
    bool started = false;
    bool notFound = false;  // no such program on PATH: a missing tool, not a fault
    int exitCode = -1;      // UntilExit and it exited by itself; -1 otherwise
    std::string problem;    // why it did not start or did not finish; empty otherwise

    // Started and, when waited for, exited with 0.
    bool Succeeded(ProcessWait wait) const {
        return started && (wait == ProcessWait::Detached || exitCode == 0);
    }
};

using ProcessSpawner =
    std::function<ProcessResult(const std::vector<std::string>& arguments, ProcessWait wait)>;

class ProcessLauncher {
public:
    // A systemctl call that takes longer than this is stuck; the game must not hang on it.
    static constexpr double kLongestWaitSeconds = 10.0;

    // arguments[0] is the program; it must not be empty.
    static ProcessResult Run(const std::vector<std::string>& arguments, ProcessWait wait);

    static void SetSpawner(ProcessSpawner spawner);
    static void UseSystemSpawner();
    // The system's spawner: posix_spawnp with the arguments as given, standard input and
    // output on /dev/null (standard error stays, so the tool's complaints reach the terminal
    // or the journal), no descriptor of the game's but those three, default signal handling.
    static ProcessResult SpawnWithoutShell(const std::vector<std::string>& arguments,
                                           ProcessWait wait);

    // Back to the spawner that starts nothing.
    static void Reset();
};

}  // namespace platform
