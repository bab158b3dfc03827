/*
 * Keeps a deque of events in memory in step with a journal file of JSON lines. The constructor
 * loads and repairs the file; after that, Append and Acknowledge change the file first and the
 * deque second, so a failed write leaves the queue as it was. Memory is trimmed to the capacity at
 * once, while the file keeps some surplus lines until Rewrite compacts it. The dropped count is
 * derived from that difference, so the line count and the deque have to be updated together.
 */
#include "platform/services/AnalyticsQueue.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstring>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/io/AtomicFileWriter.h"
#include "platform/io/BoundedFileReader.h"
#include "platform/io/Json.h"
#include "platform/io/Storage.h"

namespace platform {
namespace {

using Value = nlohmann::ordered_json;

// Room for the header in Load's size ceiling. Two 20-digit numbers with their names make a line of
// 63 bytes, well within it.
constexpr std::size_t kHeaderBytes = 256;

std::string HeaderLine(std::uint64_t nextId, std::uint64_t dropped) {
    Value header = Value::object();
    header["NextId"] = nextId;
    header["Dropped"] = dropped;
    return header.dump() + "\n";
}

// The dump escapes newlines inside values, so an event stays on one line. Fields become an object:
// when a name is given twice, the file keeps the later value, while the event in memory holds
// both.
std::string EventLine(const AnalyticsEvent& event) {
    Value fields = Value::object();
    for (const auto& [name, value] : event.fields) fields[name] = value;
    Value line = Value::object();
    line["Id"] = event.id;
    line["Time"] = event.timestamp;
    line["Session"] = event.sessionId;
    line["Category"] = event.category;
    line["Fields"] = std::move(fields);
    // Invalid UTF-8 from a caller is replaced rather than thrown on.
    return line.dump(-1, ' ', false, Value::error_handler_t::replace) + "\n";
}

std::optional<std::string> StringMember(const Value& object, const char* name) {
    auto found = object.find(name);
    if (found == object.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

// Refuses the whole event when a member is missing or has the wrong type, even for a single field
// value that is not a string. Id 0 is refused too, since Append returns it for an event that was
// not kept.
std::optional<AnalyticsEvent> ReadEvent(const Value& line) {
    auto id = line.find("Id");
    auto fields = line.find("Fields");
    if (id == line.end() || !id->is_number_unsigned() || fields == line.end() ||
        !fields->is_object())
        return std::nullopt;
    AnalyticsEvent event;
    event.id = id->get<std::uint64_t>();
    std::optional<std::string> time = StringMember(line, "Time");
    std::optional<std::string> session = StringMember(line, "Session");
    std::optional<std::string> category = StringMember(line, "Category");
    if (event.id == 0 || !time || !session || !category) return std::nullopt;
    event.timestamp = std::move(*time);
    event.sessionId = std::move(*session);
    event.category = std::move(*category);
    for (const auto& [name, value] : fields->items()) {
        if (!value.is_string()) return std::nullopt;
        event.fields.emplace_back(name, value.get<std::string>());
    }
    return event;
}

struct Header {
    std::uint64_t nextId = 1;
    std::uint64_t dropped = 0;
};

std::optional<Header> ReadHeader(const Value& line) {
    auto nextId = line.find("NextId");
    auto dropped = line.find("Dropped");
    if (nextId == line.end() || dropped == line.end() || !nextId->is_number_unsigned() ||
        !dropped->is_number_unsigned())
        return std::nullopt;
    return Header{nextId->get<std::uint64_t>(), dropped->get<std::uint64_t>()};
}

std::string Errno(int error) {
    return std::strerror(error);
}

}  // namespace

// Values are neither quoted nor escaped, so the text is for reading, not for parsing back.
std::string AnalyticsEvent::Describe() const {
    std::string text =
        "#" + std::to_string(id) + " " + timestamp + " " + sessionId + " " + category;
    for (const auto& [name, value] : fields) text += " " + name + "=" + value;
    return text;
}

AnalyticsQueue::AnalyticsQueue(std::filesystem::path path, std::size_t capacity)
    : path_(std::move(path)), capacity_(capacity) {
    // Append reads the newest event after trimming, so at least one must remain.
    assert(capacity_ > 0 && "an analytics queue needs room for at least one event");
    Load();
}

void AnalyticsQueue::Load() {
    // The file never legitimately holds more than MostLines() lines of kMaxLineBytes.
    const std::size_t ceiling = kHeaderBytes + (MostLines() + 1) * kMaxLineBytes;
    // With the default capacity MostLines() is 11,000, so the ceiling is 256 + 11,001 * 4096 =
    // 45,060,352 bytes.
    BoundedRead read = BoundedFileReader::Read(path_, ceiling);
    if (read.status == BoundedReadStatus::Unreadable) {
        // Left alone: it may be readable again next time, and appends report their failures.
        Log::Warning("Analytics: " + path_.string() + " cannot be read (" + read.problem +
                     "); the queue starts empty");
        return;
    }
    if (read.status == BoundedReadStatus::TooLarge) {
        Log::Warning("Analytics: " + path_.string() + " is larger than a full queue (" +
                     read.problem + "); its events are discarded");
    }
    if (read.status == BoundedReadStatus::Read) {
        ReadLines(read.text);
    } else if (!Rewrite(events_)) {
        Log::Warning("Analytics: " + path_.string() + " could not be created");
    }
    // Runs after ReadLines has counted the file's lines, so the surplus shows up as dropped: with
    // capacity 10 and 11 events in the file, 10 stay and Dropped() grows by 1.
    KeepNewest();
}

// Parses the header and the events, dropping lines a crash or damage left (and events whose
// ids do not grow), and rewrites the file when it dropped any or had no header.
void AnalyticsQueue::ReadLines(std::string_view text) {
    bool needsRewrite = text.empty();
    bool sawHeader = false;
    std::uint64_t lastId = 0;
    std::size_t start = 0;
    std::size_t lineNumber = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        bool torn = end == std::string_view::npos;
        std::string_view line = text.substr(start, torn ? std::string_view::npos : end - start);
        start = torn ? text.size() : end + 1;
        ++lineNumber;

        Value json;
        std::optional<AnalyticsEvent> event;
        std::optional<Header> header;
        // A line without its newline is dropped even if it would parse, because the next append
        // would continue on the same line.
        if (!torn && ParseJson(line, json).Ok() && json.is_object()) {
            // A header counts on the first line alone. A first line that is not one is tried as an
            // event, so a lost header does not cost the event in its place.
            if (lineNumber == 1) header = ReadHeader(json);
            if (!header) event = ReadEvent(json);
        }
        if (header) {
            sawHeader = true;
            nextId_ = std::max(nextId_, header->nextId);
            droppedInHeader_ = header->dropped;
        } else if (event && event->id > lastId) {
            lastId = event->id;
            events_.push_back(std::move(*event));
        } else {
            needsRewrite = true;
            Log::Warning("Analytics: dropping line " + std::to_string(lineNumber) + " of " +
                         path_.string() +
                         (torn ? ", left incomplete by an interrupted write"
                               : ", which is not an event of this queue"));
        }
    }
    // Appends do not update the header, so its NextId can lag: NextId 1 followed by events 1 to 3
    // gives 4. With no events left, the header alone carries the numbering on.
    nextId_ = std::max(nextId_, lastId + 1);
    // Set before Rewrite, which works out the dropped count from it; equal sizes leave the
    // header's count unchanged.
    linesInFile_ = events_.size();
    if (!sawHeader) needsRewrite = true;
    if (needsRewrite && !Rewrite(events_))
        Log::Warning("Analytics: " + path_.string() + " could not be repaired");
}

// Leaves linesInFile_ alone, so each event removed here raises Dropped() by one.
void AnalyticsQueue::KeepNewest() {
    while (events_.size() > capacity_) events_.pop_front();
}

// The id is used up only after the line is in the file, so an event that is not kept leaves no gap
// in the numbering.
std::uint64_t AnalyticsQueue::Append(AnalyticsEvent event) {
    event.id = nextId_;
    const std::string line = EventLine(event);
    // Load's size ceiling relies on this limit; a longer line could make a full journal look too
    // large to read.
    if (line.size() > kMaxLineBytes) {
        Log::Warning("Analytics: an event of " + std::to_string(line.size()) +
                     " bytes is longer than the queue keeps (" + std::to_string(kMaxLineBytes) +
                     "); it is dropped");
        return 0;
    }
    if (!AppendLine(line)) return 0;
    ++nextId_;
    ++linesInFile_;
    events_.push_back(std::move(event));
    KeepNewest();
    // With capacity 10 the file may hold 11 lines; the twelfth compacts it to 10 and moves the 2
    // dropped into the header. The event is already stored, so a failed rewrite does not change
    // the result, and the next append tries again.
    if (linesInFile_ > MostLines()) Rewrite(events_);
    return events_.back().id;
}

// One write of the whole line, so a crash leaves at most this line torn; a failed or short
// write is cut off again, so the next line does not start inside it.
bool AnalyticsQueue::AppendLine(std::string_view line) {
    // Recreated, header first, when something removed it since it was read.
    if (!Storage::FileExists(path_) && !Rewrite(events_)) return false;
    // Opened anew for each event, since a descriptor kept open could still refer to a file that
    // Rewrite has replaced.
    int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) {
        Log::Error("Analytics: cannot open " + path_.string() + ": " + Errno(errno) +
                   "; the event is dropped");
        return false;
    }
    struct stat info {};
    // Takes the size before the write, as the point to cut back to: if 120 of 300 bytes reach a
    // 900-byte file, it is truncated to 900 again.
    bool ok = ::fstat(fd, &info) == 0;
    ssize_t written = ok ? ::write(fd, line.data(), line.size()) : -1;
    ok = written == static_cast<ssize_t>(line.size()) && ::fdatasync(fd) == 0;
    // Saved at once, because ftruncate and the logging below may change errno.
    int error = errno;
    if (!ok) {
        if (written > 0 && ::ftruncate(fd, info.st_size) != 0)
            Log::Error("Analytics: cannot cut a partial line off " + path_.string());
        Log::Error("Analytics: cannot add an event to " + path_.string() + ": " +
                   (written >= 0 && written < static_cast<ssize_t>(line.size())
                        ? std::string("short write")
                        : Errno(error)) +
                   "; the event is dropped");
    }
    ::close(fd);
    return ok;
}

// Returns copies and removes nothing, so repeated calls give the same batch until Acknowledge.
std::vector<AnalyticsEvent> AnalyticsQueue::Peek(std::size_t count) const {
    count = std::min(count, events_.size());
    return {events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(count)};
}

std::size_t AnalyticsQueue::Acknowledge(std::uint64_t upToId) {
    // Ids ascend in the deque, so the first larger one marks the cut: with 5, 6, 7 queued and
    // upToId 6, two are removed and 7 stays.
    auto firstKept = std::find_if(events_.begin(), events_.end(),
                                  [&](const AnalyticsEvent& e) { return e.id > upToId; });
    const auto count = static_cast<std::size_t>(firstKept - events_.begin());
    if (count == 0) return 0;
    std::deque<AnalyticsEvent> kept(firstKept, events_.end());
    if (!Rewrite(kept)) return 0;
    // Must directly follow the successful Rewrite: linesInFile_ already counts the shorter list,
    // and until events_ matches it the subtraction in Dropped() would wrap around.
    events_ = std::move(kept);
    return count;
}

// Replaces the file with the header and `events`; the queue's counts follow only when the
// replacement is in place.
bool AnalyticsQueue::Rewrite(const std::deque<AnalyticsEvent>& events) {
    // Taken from the old counts and the current events_, not from `events`, so acknowledged events
    // are not counted as dropped. A header count of 3 with 12 lines and 10 events in memory gives
    // 5.
    const std::uint64_t dropped = Dropped();
    std::string content = HeaderLine(nextId_, dropped);
    for (const AnalyticsEvent& event : events) content += EventLine(event);
    if (!Storage::CreateDirectory(path_.parent_path()) || !AtomicFileWriter::Write(path_, content))
        return false;
    droppedInHeader_ = dropped;
    linesInFile_ = events.size();
    return true;
}

}  // namespace platform
