#pragma once
// The engine log: information, warning and error lines.
//
// Lines go to every installed sink. By default that is standard error; the application adds
// a file in the data folder once it knows where that is, and tests install a capturing sink.
// Sinks are called on the thread that logs; the log itself is safe to call from any thread.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

std::string_view ToString(LogLevel level);

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view line) = 0;
};

class Log {
public:
    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }
    static void Write(LogLevel level, std::string_view line);

    // Sinks are shared so a caller can keep reading one (a capture) after removing it.
    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
    // Turns the standard-error sink off and on (quiet benchmarks and tests).
    static void SetStandardErrorEnabled(bool enabled);
};

// Opens (appending, creating) a log file; lines carry a time stamp and their level. Null, with
// a warning, when the file cannot be opened or is not a regular file (a FIFO, a device): the
// program logs on without it.
std::shared_ptr<LogSink> MakeFileLogSink(const std::string& path);

}  // namespace platform
