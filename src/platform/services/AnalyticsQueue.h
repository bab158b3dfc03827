#pragma once
// The analytics events waiting for upload, kept in a journal file so they survive a crash or a
// closed game until a collector has taken them.
//
// The file holds one JSON object per line. The first line is a header with the next sequence
// id and the count of events dropped for want of room; every other line is one event. An event
// is added with one write of its whole line followed by fdatasync, so a crash loses at most the
// line being written. Opening the file drops what such a crash leaves (a last line without its
// newline, or one that is not an event) with a warning, and repairs the file.
//
// At most `capacity` events are kept: past it the oldest are dropped and counted. Dropping one
// line at a time would mean rewriting the whole file for every event once it is full, so the
// file may hold up to a tenth more lines than that; the oldest of them count as dropped, here
// and on the next open, and the file is compacted when the slack is used up.
//
// An uploader reads a batch of the oldest events with Peek and, once the collector confirmed
// them, removes them with Acknowledge, which replaces the file atomically. An upload that dies
// in between sends the batch again, so the collector sees each event at least once and can
// tell repeats apart by sequence id: ids only grow, also across restarts and after the queue
// was emptied.
//
// Main thread only, like the SDK that fills it.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

struct AnalyticsEvent {
    std::uint64_t id = 0;   // given by the queue, from 1
    std::string timestamp;  // UTC, ISO-8601 ("2027-01-02T10:12:33.123Z")
    std::string sessionId;
    std::string category;  // "progression", "ad"
    // Names and values in the order they were given.
    std::vector<std::pair<std::string, std::string>> fields;

    // One line for a listing: id, time, session, category and the fields as name=value.
    std::string Describe() const;
    bool operator==(const AnalyticsEvent&) const = default;
};

class AnalyticsQueue {
public:
    static constexpr std::size_t kDefaultCapacity = 10'000;
    // An event's line, newline included; events are a few hundred bytes.
    static constexpr std::size_t kMaxLineBytes = 4096;

    // Reads the journal at `path` (created with its folder when missing), repairing it when a
    // crash left a torn line.
    explicit AnalyticsQueue(std::filesystem::path path, std::size_t capacity = kDefaultCapacity);
    AnalyticsQueue(const AnalyticsQueue&) = delete;
    AnalyticsQueue& operator=(const AnalyticsQueue&) = delete;

    // Gives the event the next sequence id and adds it to the file; returns the id, or 0 when
    // the event was not kept (too long, or the file could not be written; logged).
    std::uint64_t Append(AnalyticsEvent event);
    // The oldest `count` events (fewer when fewer are queued), oldest first.
    std::vector<AnalyticsEvent> Peek(std::size_t count) const;
    // Removes the queued events with ids up to `upToId`; returns how many. Nothing is removed
    // when the file could not be replaced (logged): they are sent again later.
    std::size_t Acknowledge(std::uint64_t upToId);

    std::size_t Size() const { return events_.size(); }
    // Events dropped because the queue was full, since the file was created.
    std::uint64_t Dropped() const { return droppedInHeader_ + (linesInFile_ - events_.size()); }
    std::size_t Capacity() const { return capacity_; }
    const std::filesystem::path& Path() const { return path_; }

private:
    void Load();
    void ReadLines(std::string_view text);
    void KeepNewest();
    bool AppendLine(std::string_view line);
    bool Rewrite(const std::deque<AnalyticsEvent>& events);
    std::size_t MostLines() const { return capacity_ + capacity_ / 10; }

    std::filesystem::path path_;
    std::size_t capacity_;
    std::deque<AnalyticsEvent> events_;
    std::uint64_t nextId_ = 1;
    // The header's count; the file's oldest lines beyond capacity_ are dropped too.
    std::uint64_t droppedInHeader_ = 0;
    std::size_t linesInFile_ = 0;  // event lines, header left out
};

}  // namespace platform
