#include "platform/io/AtomicFileWriter.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "support/TempFolder.h"
#include "platform/core/LogCapture.h"
#include "platform/io/Storage.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> RawNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A payload names its own sequence number, so a reader can rebuild exactly what a whole write
// of it holds. Odd and even numbers fill with different letters, so a mix of two shows.
constexpr size_t kPayloadSize = size_t{1} << 20;

std::vector<uint8_t> Payload(unsigned long sequence) {
    std::vector<uint8_t> bytes(kPayloadSize, sequence % 2 ? 'B' : 'A');
    char header[32];
    int length = std::snprintf(header, sizeof header, "seq=%010lu\n", sequence);
    std::copy(header, header + length, bytes.begin());
    bytes.back() = '\n';
    return bytes;
}

std::optional<unsigned long> SequenceOf(const std::string& content) {
    unsigned long sequence = 0;
    if (std::sscanf(content.c_str(), "seq=%10lu\n", &sequence) != 1) return std::nullopt;
    return sequence;
}

// Reports each finished replacement with a byte on `done`, so the parent can make sure some
// kills land after real progress even on a loaded machine.
[[noreturn]] void ReplaceForever(const fs::path& target, unsigned long sequence, int done) {
    for (;; ++sequence) {
        if (AtomicFileWriter::Write(target, Payload(sequence))) {
            char mark = 1;
            (void)!::write(done, &mark, 1);
        }
    }
}

bool AwaitOneReplacement(int done) {
    pollfd watch{done, POLLIN, 0};
    char mark = 0;
    return ::poll(&watch, 1, 30'000) == 1 && ::read(done, &mark, 1) == 1;
}

TEST(AtomicFileWriter, KilledWriterLeavesOldOrNewContentWhole) {
    TempFolder folder;
    const fs::path target = folder / "save.bin";
    ASSERT_TRUE(AtomicFileWriter::Write(target, Payload(0)));
    unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicros(0, 5000);
    unsigned long last = 0;
    for (int round = 0; round < 100; ++round) {
        int done[2];
        ASSERT_EQ(::pipe(done), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) ReplaceForever(target, last + 1, done[1]);
        ::close(done[1]);
        // Every fourth kill waits for a finished replacement first; the rest land anywhere.
        if (round % 4 == 0) {
            EXPECT_TRUE(AwaitOneReplacement(done[0])) << "round " << round;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(done[0]);
        std::string content = Slurp(target);
        auto sequence = SequenceOf(content);
        ASSERT_TRUE(sequence) << "round " << round << ": no whole payload, " << content.size()
                              << " bytes";
        auto expected = Payload(*sequence);
        ASSERT_EQ(content, std::string(expected.begin(), expected.end())) << "round " << round;
        ASSERT_GE(*sequence, last) << "round " << round << ": older content came back";
        last = *sequence;
    }
    ASSERT_GT(last, 0u) << "no writer got a replacement done before being killed";
    // Temporaries of killed writers may be left; listings skip them and the next successful
    // write removes them.
    EXPECT_EQ(Storage::ListDirectory(folder.Path()), std::vector<std::string>{"save.bin"});
    ASSERT_TRUE(AtomicFileWriter::Write(target, Payload(last + 1)));
    EXPECT_EQ(RawNames(folder.Path()), std::vector<std::string>{"save.bin"});
}

TEST(AtomicFileWriter, FailedReplaceKeepsTargetAndLeavesNoTemporary) {
    TempFolder folder;
    ScopedLogCapture log;
    // A folder in the target's place: the temporary is written, the rename fails.
    fs::create_directory(folder / "occupied");
    std::ofstream(folder / "occupied" / "inside") << "kept";
    EXPECT_FALSE(AtomicFileWriter::Write(folder / "occupied", std::string_view("new")));
    EXPECT_EQ(Slurp(folder / "occupied" / "inside"), "kept");
    // No folder at all: nothing can be created.
    EXPECT_FALSE(AtomicFileWriter::Write(folder / "missing" / "file", std::string_view("new")));
    EXPECT_EQ(RawNames(folder.Path()), std::vector<std::string>{"occupied"});
    EXPECT_EQ(log->Count(LogLevel::Error), 2);
    EXPECT_TRUE(log->Contains("occupied"));
}

TEST(AtomicFileWriter, PiecesBecomeVisibleOnlyOnCommit) {
    TempFolder folder;
    const fs::path target = folder / "record.txt";
    ASSERT_TRUE(AtomicFileWriter::Write(target, std::string_view("old")));
    {
        AtomicFileWriter writer(target);
        ASSERT_TRUE(writer.IsOpen());
        ASSERT_TRUE(writer.Append(std::string_view("first ")));
        EXPECT_EQ(Slurp(target), "old");
        ASSERT_TRUE(writer.Append(std::string_view("second")));
        ASSERT_TRUE(writer.Commit());
        EXPECT_FALSE(writer.Append(std::string_view("late")));
    }
    EXPECT_EQ(Slurp(target), "first second");
    {
        AtomicFileWriter abandoned(target);
        ASSERT_TRUE(abandoned.Append(std::string_view("never seen")));
    }
    EXPECT_EQ(Slurp(target), "first second");
    EXPECT_EQ(RawNames(folder.Path()), std::vector<std::string>{"record.txt"});
}

TEST(AtomicFileWriter, ReplacementKeepsPermissions) {
    TempFolder folder;
    const fs::path target = folder / "private.json";
    ASSERT_TRUE(AtomicFileWriter::Write(target, std::string_view("{}")));
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    ASSERT_TRUE(AtomicFileWriter::Write(target, std::string_view("{\"a\":1}")));
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST(AtomicFileWriter, StaleTemporariesOfDeadProcessesAreRemoved) {
    TempFolder folder;
    pid_t dead = ::fork();
    ASSERT_GE(dead, 0);
    if (dead == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
    const std::string deadTemporary = ".save.json.tmp-" + std::to_string(dead) + "-0";
    const std::string liveTemporary = ".save.json.tmp-" + std::to_string(::getppid()) + "-0";
    const std::string otherTarget = ".other.json.tmp-" + std::to_string(dead) + "-0";
    for (const auto& name : {deadTemporary, liveTemporary, otherTarget}) {
        std::ofstream(folder / name) << "partial";
    }
    ASSERT_TRUE(AtomicFileWriter::Write(folder / "save.json", std::string_view("{}")));
    std::vector<std::string> expected{otherTarget, liveTemporary, "save.json"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(RawNames(folder.Path()), expected);
}

TEST(AtomicFileWriter, RecognisesOnlyItsOwnTemporaryNames) {
    struct Case {
        const char* name;
        bool temporary;
    };
    const Case cases[] = {
        {".save.json.tmp-123-0", true},
        {".a.tmp-1-22", true},
        {".my.tmp-files.tmp-9-9", true},
        {"save.json.tmp-123-0", false},
        {".tmp-123-0", false},
        {".save.json.tmp-123-", false},
        {".save.json.tmp--0", false},
        {".save.json.tmp-12a-0", false},
        {".save.json.tmp-123", false},
        {".hidden", false},
        {"save.json", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AtomicFileWriter::IsTemporaryName(c.name), c.temporary) << c.name;
    }
}

}  // namespace
}  // namespace platform
