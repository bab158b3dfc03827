#pragma once
// The real kit-server program, run by a test: started with the test's arguments, its standard
// output and error kept in files, its port read from the first line it prints, stopped with
// SIGTERM (SIGKILL when it does not stop within the time given). Every wait is a bounded loop.
//
// Self-contained (POSIX and the standard library only), so any test program can use it:
//
//     KitServerProcess server(KIT_SERVER_PROGRAM, {"--db", "sqlite:" + db, "--port", "0"});
//     httplib::Client client("127.0.0.1", server.Port());

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class KitServerProcess {
public:
    // Starts the program. With `waitForListening` the constructor waits until it prints
    // "kit-server: listening on http://HOST:PORT" and throws std::runtime_error (with its
    // output) if it exits or stays silent past `timeout` first.
    KitServerProcess(std::string program, std::vector<std::string> arguments,
                     bool waitForListening = true,
                     std::chrono::milliseconds timeout = std::chrono::seconds(30));
    // Stops it (SIGTERM, then SIGKILL) if it still runs, and removes its log files.
    ~KitServerProcess();
    KitServerProcess(const KitServerProcess&) = delete;
    KitServerProcess& operator=(const KitServerProcess&) = delete;

    // A run to the end, for one-shot commands (--import, --help): the exit code (-1 when it
    // was killed by a signal or ran past the timeout) and what it printed.
    struct Outcome {
        int exitCode = -1;
        std::string standardOutput;
        std::string standardError;
    };
    static Outcome Run(const std::string& program, const std::vector<std::string>& arguments,
                       std::chrono::milliseconds timeout = std::chrono::seconds(120));

    int Port() const { return port_; }
    const std::string& Host() const { return host_; }
    pid_t Pid() const { return pid_; }

    // SIGTERM, then waits up to `timeout`: the exit code, or nullopt when it did not exit in
    // time (it is then killed) or died of a signal.
    std::optional<int> Stop(std::chrono::milliseconds timeout = std::chrono::seconds(30));
    // Sends a signal and does not wait.
    void Signal(int signal) const;
    // Waits up to `timeout` for it to end by itself: as Stop.
    std::optional<int> Wait(std::chrono::milliseconds timeout);
    // Whether it still runs.
    bool Running();

    // What it has printed so far.
    std::string StandardOutput() const;
    std::string StandardError() const;

private:
    void Start(const std::vector<std::string>& arguments);
    void WaitForListening(std::chrono::milliseconds timeout);
    // Reaps the child if it has ended; true when it has.
    bool Reap(bool block);

    std::string program_;
    std::filesystem::path logFolder_;
    pid_t pid_ = -1;
    std::optional<int> status_;  // waitpid status, once reaped
    std::string host_;
    int port_ = 0;
};
