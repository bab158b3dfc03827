/*
 * Runs a child program with fork and exec, sends its output to files in a temporary folder and
 * follows it by polling. The constructor starts the child and, if asked, reads its output until
 * the listening line gives host and port. Reap alone calls waitpid and keeps the status; Running,
 * Wait and Stop go through it, so no signal goes to a pid already collected. Run uses the same
 * steps for a child that ends by itself, and reads both files before the destructor removes them.
 */
#include "KitServerProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr std::string_view kListening = "kit-server: listening on http://";

// A file that cannot be opened reads as empty text.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::filesystem::path MakeLogFolder() {
    const char* base = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp. mkdtemp then replaces the XXXXXX in this
    // string, so it must be writable.
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") +
                          "/kit-server-process-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a folder for the kit server's output");
    }
    return pattern;
}

// Death by a signal gives nullopt, which keeps it apart from every real exit code, 0 included.
std::optional<int> ExitCodeOf(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return std::nullopt;
}

}  // namespace

KitServerProcess::KitServerProcess(std::string program, std::vector<std::string> arguments,
                                   bool waitForListening, std::chrono::milliseconds timeout)
    : program_(std::move(program)), logFolder_(MakeLogFolder()) {
    Start(arguments);
    if (waitForListening) WaitForListening(timeout);
}

KitServerProcess::~KitServerProcess() {
    // The child is stopped first so that it no longer writes into the folder being removed.
    if (Running()) Stop(10s);
    std::error_code ignored;
    std::filesystem::remove_all(logFolder_, ignored);
}

void KitServerProcess::Start(const std::vector<std::string>& arguments) {
    std::vector<std::string> words{program_};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // The pointers refer into `words`, which lives until exec. The array is built before fork
    // because allocating memory in the child is not async-signal-safe.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::string out = (logFolder_ / "stdout").string();
    std::string err = (logFolder_ / "stderr").string();
    // O_CLOEXEC closes these descriptors at exec. The copies made by dup2 do not carry the flag
    // and stay open as the child's output.
    int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (outFd < 0 || errFd < 0) throw std::runtime_error("cannot open the kit server's logs");
    pid_ = ::fork();
    if (pid_ == 0) {
        // Only async-signal-safe calls between fork and exec: the test may run threads.
        ::dup2(outFd, STDOUT_FILENO);
        ::dup2(errFd, STDERR_FILENO);
        // A child that reads its input gets end of file instead of sharing the test's input.
        int input = ::open("/dev/null", O_RDONLY);
        if (input >= 0) ::dup2(input, STDIN_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(outFd);
    ::close(errFd);
    if (pid_ < 0) throw std::runtime_error("cannot start " + program_);
}

void KitServerProcess::WaitForListening(std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        std::string out = StandardOutput();
        std::size_t at = out.find(kListening);
        // The address counts only once its newline is there. A half-written line ending in ":80"
        // could otherwise be taken for port 80 when 8080 was meant.
        std::size_t end = at == std::string::npos ? at : out.find('\n', at);
        if (end != std::string::npos) {
            std::string address = out.substr(at + kListening.size(), end - at - kListening.size());
            // The last colon separates the port, because an IPv6 host has colons too: "[::1]:8080"
            // gives port 8080 and, without its brackets, host "::1".
            std::size_t colon = address.rfind(':');
            host_ = address.substr(0, colon);
            if (host_.size() >= 2 && host_.front() == '[')
                host_ = host_.substr(1, host_.size() - 2);
            port_ = std::stoi(address.substr(colon + 1));
            return;
        }
        if (Reap(false)) break;
        std::this_thread::sleep_for(5ms);
    }
    std::string why = status_ ? "exited before listening" : "did not print its address in time";
    std::string output = StandardOutput() + StandardError();
    // A constructor that throws gets no destructor call, so the child has to be stopped here.
    if (Running()) Stop(10s);
    throw std::runtime_error("kit-server " + why + ":\n" + output);
}

bool KitServerProcess::Reap(bool block) {
    // Once collected, the pid may be given to another process, so it is not waited for again.
    if (status_) return true;
    if (pid_ <= 0) return true;
    int status = 0;
    pid_t done = 0;
    do {
        done = ::waitpid(pid_, &status, block ? 0 : WNOHANG);
    } while (done < 0 && errno == EINTR);
    // With WNOHANG, waitpid returns 0 while the child runs, and the status then stays unset.
    if (done == pid_) status_ = status;
    return status_.has_value();
}

bool KitServerProcess::Running() {
    return !Reap(false);
}

void KitServerProcess::Signal(int signal) const {
    if (pid_ > 0 && !status_) ::kill(pid_, signal);
}

std::optional<int> KitServerProcess::Wait(std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!Reap(false)) {
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(pid_, SIGKILL);
            // After SIGKILL a blocking wait collects the child, so no zombie is left.
            Reap(true);
            return std::nullopt;
        }
        std::this_thread::sleep_for(2ms);
    }
    return ExitCodeOf(*status_);
}

std::optional<int> KitServerProcess::Stop(std::chrono::milliseconds timeout) {
    // For a child already collected this sends nothing, and Wait returns its stored exit code at
    // once.
    Signal(SIGTERM);
    return Wait(timeout);
}

std::string KitServerProcess::StandardOutput() const {
    return ReadFile(logFolder_ / "stdout");
}

std::string KitServerProcess::StandardError() const {
    return ReadFile(logFolder_ / "stderr");
}

KitServerProcess::Outcome KitServerProcess::Run(const std::string& program,
                                                const std::vector<std::string>& arguments,
                                                std::chrono::milliseconds timeout) {
    // A one-shot command need not print a listening line, so the constructor must not wait for
    // one.
    KitServerProcess process(program, arguments, false);
    std::optional<int> code = process.Wait(timeout);
    return {code.value_or(-1), process.StandardOutput(), process.StandardError()};
}
