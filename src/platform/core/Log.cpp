#include "platform/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <system_error>

namespace platform {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<LogSink>> sinks;
    bool standardError = true;
};

LogState& State() {
    static LogState state;
    return state;
}

// Writes each line with one write(2) on a descriptor opened for appending.
class FileLogSink final : public LogSink {
public:
    explicit FileLogSink(int fd) : fd_(fd) {}
    ~FileLogSink() override { ::close(fd_); }
    FileLogSink(const FileLogSink&) = delete;
    FileLogSink& operator=(const FileLogSink&) = delete;

    void Write(LogLevel level, std::string_view line) override {
        std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
        std::tm tm{};
        localtime_r(&now, &tm);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &tm);
        std::string text = std::string(stamp) + ' ' + std::string(ToString(level)) + ": ";
        text.append(line);
        text += '\n';
        WriteAll(text);
    }

private:
    // A failing log file has nowhere to report to; the line is dropped.
    void WriteAll(std::string_view text) const {
        while (!text.empty()) {
            ssize_t written = ::write(fd_, text.data(), text.size());
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) return;
            text.remove_prefix(static_cast<std::size_t>(written));
        }
    }

    int fd_;
};

// Opens the log for appending, or says why not. The open does not block, so a FIFO in the
// log's place (whose open waits for a reader) cannot stop the program from starting, and
// anything but a regular file is refused.
int OpenLogFile(const std::string& path, std::string& problem) {
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK,
                    0666);
    if (fd < 0) {
        // A FIFO without a reader, or a device without its hardware.
        problem = errno == ENXIO ? "it is not a regular file"
                                 : std::error_code(errno, std::generic_category()).message();
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        problem = "it is not a regular file";
        ::close(fd);
        return -1;
    }
    // Restores the ordinary blocking writes that a regular file has anyway.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

}  // namespace

std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view line) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.standardError) {
        std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(ToString(level).size()),
                     ToString(level).data(), static_cast<int>(line.size()), line.data());
    }
    for (const auto& sink : state.sinks) sink->Write(level, line);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase(state.sinks, sink);
}

void Log::SetStandardErrorEnabled(bool enabled) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.standardError = enabled;
}

std::shared_ptr<LogSink> MakeFileLogSink(const std::string& path) {
    std::string problem;
    int fd = OpenLogFile(path, problem);
    if (fd < 0) {
        Log::Warning("Log file " + path + " cannot be used (" + problem + "); logging without it");
        return nullptr;
    }
    return std::make_shared<FileLogSink>(fd);
}

}  // namespace platform
