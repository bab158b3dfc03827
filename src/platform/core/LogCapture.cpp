/*
 * Keeps a copy of each logged line in memory behind a mutex, so one thread can query while others
 * log.
 */
#include "platform/core/LogCapture.h"

#include <algorithm>

namespace platform {

// The log and the caller share ownership, so lines keep arriving until Log::RemoveSink is called,
// even if the caller drops its pointer.
std::shared_ptr<LogCapture> LogCapture::Install() {
    auto capture = std::make_shared<LogCapture>();
    Log::AddSink(capture);
    return capture;
}

void LogCapture::Write(LogLevel level, std::string_view line) {
    std::lock_guard lock(mutex_);
    lines_.push_back({level, std::string(line)});
}

// Copies under the lock, so later writes or Clear leave the caller's list intact.
std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}

int LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [&](const LogLine& l) { return l.level == level; }));
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace platform
