/*
 * Run hands the arguments to whichever spawner is installed; SpawnWithoutShell is the one that
 * starts real programs. It either waits for the child up to a deadline or records its pid in a
 * list that the next start polls. The installed spawner and that list are process-wide and have no
 * lock, so calls have to stay on one thread.
 */
#include "platform/services/ProcessLauncher.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <utility>

#include "platform/core/Log.h"

extern char** environ;

namespace platform {
namespace {

// Leaves notFound false, so a caller reports a plain failure and not a missing tool.
ProcessResult StartNothing(const std::vector<std::string>& arguments, ProcessWait) {
    ProcessResult result;
    result.problem = "this run starts no programs (" + arguments.front() + " was not started)";
    return result;
}

ProcessSpawner& Spawner() {
    static ProcessSpawner spawner = StartNothing;
    return spawner;
}

// Detached children, reaped whenever another program starts so none stays a zombie for long.
std::vector<pid_t>& Detached() {
    static std::vector<pid_t> children;
    return children;
}

void ReapDetached() {
    std::erase_if(Detached(), [](pid_t child) {
        int status = 0;
        // waitpid gives 0 while the child still runs, which keeps it listed. A pid means it was
        // reaped and -1 that it cannot be waited for; both drop the entry, since the system may
        // reuse a reaped pid.
        return ::waitpid(child, &status, WNOHANG) != 0;
    });
}

// Owns the posix_spawn attributes and file actions for one start.
class SpawnSetup {
public:
    explicit SpawnSetup(ProcessWait wait) {
        posix_spawn_file_actions_init(&actions_);
        posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions_, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        // The game's sockets and files are none of the child's business.
        posix_spawn_file_actions_addclosefrom_np(&actions_, STDERR_FILENO + 1);
        posix_spawnattr_init(&attributes_);
        // A child inherits the signal mask, so a signal blocked in the game would stay blocked in
        // the tool; the empty mask prevents that.
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes_, &none);
        sigset_t defaults;
        sigemptyset(&defaults);
        // Ignored signals stay ignored across exec, unlike handlers, which exec resets by itself.
        for (int signal : {SIGPIPE, SIGCHLD, SIGINT, SIGTERM, SIGHUP, SIGQUIT})
            sigaddset(&defaults, signal);
        posix_spawnattr_setsigdefault(&attributes_, &defaults);
        short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
        // A browser started for the player must outlive the game and its terminal.
        if (wait == ProcessWait::Detached) flags |= POSIX_SPAWN_SETSID;
        // The mask and the default set take effect only through these flags.
        posix_spawnattr_setflags(&attributes_, flags);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions_);
        posix_spawnattr_destroy(&attributes_);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    const posix_spawn_file_actions_t* actions() const { return &actions_; }
    const posix_spawnattr_t* attributes() const { return &attributes_; }

private:
    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attributes_;
};

// An exit with 1 gives exitCode 1 and no problem; an end by signal 9 leaves exitCode at -1 and
// fills the problem instead.
void Finish(ProcessResult& result, int status) {
    if (WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.problem = "it was ended by signal " + std::to_string(WTERMSIG(status));
    }
}

void WaitBounded(pid_t child, ProcessResult& result) {
    using Clock = std::chrono::steady_clock;
    // The steady clock keeps the limit true when the system time is changed.
    const auto deadline =
        Clock::now() + std::chrono::duration<double>(ProcessLauncher::kLongestWaitSeconds);
    int status = 0;
    for (;;) {
        pid_t done = ::waitpid(child, &status, WNOHANG);
        // The child is polled before the deadline is tested, so one that ended during the last
        // sleep still counts as finished.
        if (done == child) return Finish(result, status);
        // An interrupted call is no failure: it falls through to the deadline test and polls
        // again.
        if (done < 0 && errno != EINTR) {
            result.problem = std::string("waiting for it failed: ") + std::strerror(errno);
            return;
        }
        if (Clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ::kill(child, SIGKILL);
    // A killed child stays a zombie until it is collected, so this wait blocks. Its status is not
    // passed to Finish, and exitCode stays -1.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    result.problem = "it did not finish within " +
                     std::to_string(static_cast<int>(ProcessLauncher::kLongestWaitSeconds)) +
                     " s and was stopped";
}

}  // namespace

ProcessResult ProcessLauncher::Run(const std::vector<std::string>& arguments, ProcessWait wait) {
    assert(!arguments.empty() && !arguments.front().empty() && "a program to run is needed");
    return Spawner()(arguments, wait);
}

void ProcessLauncher::SetSpawner(ProcessSpawner spawner) {
    assert(spawner && "set a spawner, or Reset() to start nothing");
    Spawner() = std::move(spawner);
}

void ProcessLauncher::UseSystemSpawner() {
    Spawner() = SpawnWithoutShell;
}

ProcessResult ProcessLauncher::SpawnWithoutShell(const std::vector<std::string>& arguments,
                                                 ProcessWait wait) {
    ReapDetached();
    // The pointers borrow the caller's strings, which outlive the spawn call; the closing null
    // marks the end of the list.
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    SpawnSetup setup(wait);
    pid_t child = 0;
    ProcessResult result;
    int error = ::posix_spawnp(&child, argv.front(), setup.actions(), setup.attributes(),
                               argv.data(), environ);
    if (error != 0) {
        // posix_spawnp returns its error number and does not report through errno. ENOENT is what
        // a program missing from PATH gives.
        result.notFound = error == ENOENT;
        result.problem = std::strerror(error);
        return result;
    }
    // Stays true even when the wait times out; problem and exitCode then tell the difference.
    result.started = true;
    if (wait == ProcessWait::Detached) {
        Detached().push_back(child);
    } else {
        WaitBounded(child, result);
    }
    return result;
}

void ProcessLauncher::Reset() {
    Spawner() = StartNothing;
}

}  // namespace platform
