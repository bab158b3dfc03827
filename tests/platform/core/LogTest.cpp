/*
 * Checks that log lines reach the sinks that are attached and that the file sink appends to a
 * regular file and refuses other kinds of path. Captures are attached for a scope and used to read
 * back what was logged. The file tests work in a temporary folder and open special files through a
 * helper with a deadline, so a blocking open shows up as a failed check.
 */
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include "platform/core/LogCapture.h"
#include "support/TempFolder.h"

namespace platform {
namespace {

TEST(Log, CaptureSeesEveryLevelAndStopsAfterRemoval) {
    std::shared_ptr<LogCapture> kept;
    {
        ScopedLogCapture capture;
        Log::Info("first");
        Log::Warning("second");
        Log::Error("third");
        auto lines = capture->Lines();
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0].level, LogLevel::Info);
        EXPECT_EQ(lines[1].text, "second");
        EXPECT_EQ(capture->Count(LogLevel::Error), 1);
    }
    ScopedLogCapture other;
    Log::Info("after");
    // A new capture starts empty, without the three lines logged before it was made.
    EXPECT_EQ(other->Lines().size(), 1u);
}

TEST(Log, FileSinkAppendsLevelledLines) {
    TempFolder folder;
    const auto path = folder / "cellblock.log";
    // The temporary stream closes at the end of this statement, so the old line is in the file
    // before the sink opens it.
    std::ofstream(path) << "from the last run\n";
    auto sink = MakeFileLogSink(path.string());
    ASSERT_TRUE(sink);
    Log::AddSink(sink);
    Log::Warning("disk nearly full");
    Log::RemoveSink(sink);
    // Lets go of the test's own reference once the log no longer uses the sink, before the file is
    // read back.
    sink.reset();
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // A reverse search limited to position 0 matches at the very start or not at all, so this
    // proves that the earlier text was kept.
    EXPECT_EQ(text.str().rfind("from the last run\n", 0), 0u);
    EXPECT_NE(text.str().find("warning: disk nearly full\n"), std::string::npos);
}

// Opens the sink on a thread, so an open that blocks cannot hang the test: past the deadline
// the test opens the path for reading itself, which lets a writer's open of a FIFO return.
std::shared_ptr<LogSink> OpenWithDeadline(const std::filesystem::path& path, bool& blocked) {
    std::promise<std::shared_ptr<LogSink>> opened;
    std::future<std::shared_ptr<LogSink>> result = opened.get_future();
    std::thread opener([&] { opened.set_value(MakeFileLogSink(path.string())); });
    blocked = result.wait_for(std::chrono::seconds(10)) == std::future_status::timeout;
    // Opening a FIFO for reading with O_NONBLOCK succeeds at once even without a writer, so this
    // rescue cannot block in turn.
    int release = blocked ? ::open(path.c_str(), O_RDONLY | O_NONBLOCK) : -1;
    // The read end stays open until the opener thread has finished; the result is already marked
    // as blocked by then.
    opener.join();
    if (release >= 0) ::close(release);
    return result.get();
}

// A FIFO as the log file made the program hang at start: opening it waits for a reader.
TEST(Log, FileSinkRefusesAnythingButARegularFileWithoutBlocking) {
    TempFolder folder;
    const auto fifo = folder / "cellblock.log";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(folder / "folder.log");
    struct Case {
        const char* name;
        std::filesystem::path path;
        bool withReader;
    };
    // A FIFO without a reader makes a non-blocking open for writing fail, but with a reader the
    // open succeeds, and so does one of /dev/null. Avoiding the wait is therefore not enough: the
    // kind of file must be checked too.
    const Case cases[] = {
        {"a FIFO nobody reads", fifo, false},
        {"a FIFO with a reader", fifo, true},
        {"a character device", "/dev/null", false},
        {"a folder", folder / "folder.log", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int reader = c.withReader ? ::open(c.path.c_str(), O_RDONLY | O_NONBLOCK) : -1;
        // A new capture for each case, so that a refusal logged earlier cannot satisfy the check
        // for this one.
        ScopedLogCapture log;
        bool blocked = false;
        std::shared_ptr<LogSink> sink = OpenWithDeadline(c.path, blocked);
        EXPECT_FALSE(blocked) << "the open waited";
        EXPECT_EQ(sink, nullptr);
        EXPECT_TRUE(log->Contains("cannot be used")) << "and says so";
        if (reader >= 0) ::close(reader);
    }
}

}  // namespace
}  // namespace platform
