#pragma once
// A log sink that keeps every line, for tests that check what the system says.

#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace platform {

struct LogLine {
    LogLevel level;
    std::string text;
};

class LogCapture final : public LogSink {
public:
    // Installs itself; removes itself when the returned guard is destroyed.
    static std::shared_ptr<LogCapture> Install();

    void Write(LogLevel level, std::string_view line) override;
    std::vector<LogLine> Lines() const;
    bool Contains(std::string_view text) const;
    int Count(LogLevel level) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

// Keeps a capture installed for its lifetime.
class ScopedLogCapture {
public:
    ScopedLogCapture() : capture_(LogCapture::Install()) {}
    ~ScopedLogCapture() { Log::RemoveSink(capture_); }
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
    LogCapture* operator->() const { return capture_.get(); }

private:
    std::shared_ptr<LogCapture> capture_;
};

}  // namespace platform
