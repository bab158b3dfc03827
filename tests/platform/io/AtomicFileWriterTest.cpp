/*
 * Checks that replacing a file leaves either the old content or the whole new content at the
 * target, whatever stops the writer. One test kills real child processes in the middle of their
 * work; others put RecordingCalls between the writer and the system to log its calls and to fail a
 * chosen one. The rest cover permissions, leftover temporaries and the form of their names. Each
 * test that touches files works in a TempFolder of its own.
 */
#include "platform/io/AtomicFileWriter.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <thread>

#include "platform/core/LogCapture.h"
#include "platform/io/Storage.h"
#include "support/TempFolder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Reads the bytes as they are. A file that can't be opened gives an empty string, so a missing
// target shows up as a wrong content.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Lists every entry, temporaries included, which Storage::ListDirectory leaves out. The names are
// sorted because a directory iterator gives them in no fixed order.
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

// Sequence 7 gives "seq=0000000007\n", 15 bytes of fixed width, then a fill of 'B' and a closing
// newline. The terminating null that snprintf adds is not copied.
std::vector<uint8_t> Payload(unsigned long sequence) {
    std::vector<uint8_t> bytes(kPayloadSize, sequence % 2 ? 'B' : 'A');
    char header[32];
    int length = std::snprintf(header, sizeof header, "seq=%010lu\n", sequence);
    std::copy(header, header + length, bytes.begin());
    bytes.back() = '\n';
    return bytes;
}

// Reads the header only and gives nullopt when there is none, as with an empty file. It says
// nothing about the rest of the content, so the caller has to compare that with a rebuilt payload.
std::optional<unsigned long> SequenceOf(const std::string& content) {
    unsigned long sequence = 0;
    if (std::sscanf(content.c_str(), "seq=%10lu\n", &sequence) != 1) return std::nullopt;
    return sequence;
}

// Reports each finished replacement with a byte on `done`, so the parent can make sure some
// kills land after real progress even on a loaded machine.
[[noreturn]] void ReplaceForever(const fs::path& target, unsigned long sequence, int done) {
    // Runs in a forked child, which must not return: it would go on with the parent's test. After
    // a failed write the loop moves on to the next number without sending a mark.
    for (;; ++sequence) {
        if (AtomicFileWriter::Write(target, Payload(sequence))) {
            char mark = 1;
            (void)!::write(done, &mark, 1);
        }
    }
}

// False after 30 seconds without a mark, or when the pipe ends because the child is gone. The
// caller has to close its own copy of the write end first, or the pipe would not end with the
// child and the wait would run its full time.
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
    // Shows the seed with a failure, so the same series of delays can be drawn again.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicros(0, 5000);
    unsigned long last = 0;
    for (int round = 0; round < 100; ++round) {
        int done[2];
        ASSERT_EQ(::pipe(done), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // Starts above the last number seen in the file, so numbers only rise from round to round
        // and older content can be told by a smaller one.
        if (child == 0) ReplaceForever(target, last + 1, done[1]);
        ::close(done[1]);
        // Every fourth kill waits for a finished replacement first; the rest land anywhere.
        if (round % 4 == 0) {
            EXPECT_TRUE(AwaitOneReplacement(done[0])) << "round " << round;
        }
        // A delay of 0 to 5 ms lets the kill fall at varying points of a write.
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone; before that it could still replace the target
        // while it is being read.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(done[0]);
        std::string content = Slurp(target);
        auto sequence = SequenceOf(content);
        ASSERT_TRUE(sequence) << "round " << round << ": no whole payload, " << content.size()
                              << " bytes";
        // The header names the payload, and rebuilding it checks all the bytes: a cut file differs
        // in length, a mix of an odd and an even number in its fill.
        auto expected = Payload(*sequence);
        ASSERT_EQ(content, std::string(expected.begin(), expected.end())) << "round " << round;
        // Equal is allowed, since a child may be killed before it has replaced anything.
        ASSERT_GE(*sequence, last) << "round " << round << ": older content came back";
        last = *sequence;
    }
    // Guards against a run that proves nothing because the first payload was never replaced.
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
    // One error for each of the two failed writes.
    EXPECT_EQ(log->Count(LogLevel::Error), 2);
    EXPECT_TRUE(log->Contains("occupied"));
}

TEST(AtomicFileWriter, PiecesBecomeVisibleOnlyOnCommit) {
    TempFolder folder;
    const fs::path target = folder / "record.txt";
    ASSERT_TRUE(AtomicFileWriter::Write(target, std::string_view("old")));
    {
        // The inner scopes end each writer before the folder is checked, so whatever its
        // destructor does has happened by then.
        AtomicFileWriter writer(target);
        ASSERT_TRUE(writer.IsOpen());
        ASSERT_TRUE(writer.Append(std::string_view("first ")));
        EXPECT_EQ(Slurp(target), "old");
        ASSERT_TRUE(writer.Append(std::string_view("second")));
        ASSERT_TRUE(writer.Commit());
        // After Commit() the writer takes no more data, and the check below shows that "late" did
        // not reach the file.
        EXPECT_FALSE(writer.Append(std::string_view("late")));
    }
    EXPECT_EQ(Slurp(target), "first second");
    {
        // Destroyed without a Commit(): the target keeps its content and the temporary is removed.
        AtomicFileWriter abandoned(target);
        ASSERT_TRUE(abandoned.Append(std::string_view("never seen")));
    }
    EXPECT_EQ(Slurp(target), "first second");
    EXPECT_EQ(RawNames(folder.Path()), std::vector<std::string>{"record.txt"});
}

// The owner must always be able to read back and replace what the game wrote.
TEST(AtomicFileWriter, ReplacementKeepsPermissionsWithOwnerReadAndWrite) {
    // Each pair is the mode before and after a replacement. The new mode is the old one with 0600
    // added: 0444 becomes 0444 | 0600 = 0644, and 0640 already has both bits and stays.
    const std::pair<mode_t, mode_t> cases[] = {
        {0640, 0640}, {0755, 0755}, {0000, 0600}, {0444, 0644}, {0200, 0600}};
    for (const auto& [before, after] : cases) {
        // The mode is printed in decimal, so 0640 shows as 416.
        SCOPED_TRACE("old mode " + std::to_string(before));
        TempFolder folder;
        const fs::path target = folder / "private.json";
        ASSERT_TRUE(AtomicFileWriter::Write(target, std::string_view("{}")));
        ASSERT_EQ(::chmod(target.c_str(), before), 0);
        ASSERT_TRUE(AtomicFileWriter::Write(target, std::string_view("{\"a\":1}")));
        struct stat info {};
        ASSERT_EQ(::stat(target.c_str(), &info), 0);
        // The mask keeps the permission bits and drops the file type, which st_mode also holds.
        EXPECT_EQ(info.st_mode & 07777, after);
    }
}

// Makes the real calls, records each by what it acts on ("fsync temporary"), and fails the
// one named in `failing` with EIO. A failed close still closes, as on Linux.
class RecordingCalls final : public FileSystemCalls {
public:
    explicit RecordingCalls(fs::path target) : target_(std::move(target)) {}

    // In the order they were made, the failed one included.
    std::vector<std::string> calls;
    // Has to match an entry of calls word for word, such as "rename temporary to target".
    std::string failing;

    // Remembers what each descriptor stands for, because later calls get only the number. A
    // descriptor that was not opened here makes names_.at() throw.
    int Open(const char* path, int flags, mode_t mode) override {
        std::string what = NameOfPath(path);
        if (Fails("open " + what)) return -1;
        int fd = FileSystemCalls::Open(path, flags, mode);
        if (fd >= 0) names_[fd] = what;
        return fd;
    }
    int Stat(const char* path, struct stat* info) override {
        return Fails("stat " + NameOfPath(path)) ? -1 : FileSystemCalls::Stat(path, info);
    }
    int Fchmod(int fd, mode_t mode) override {
        return Fails("fchmod " + names_.at(fd)) ? -1 : FileSystemCalls::Fchmod(fd, mode);
    }
    ssize_t Write(int fd, const void* data, std::size_t size) override {
        return Fails("write " + names_.at(fd)) ? -1 : FileSystemCalls::Write(fd, data, size);
    }
    int Fsync(int fd) override {
        return Fails("fsync " + names_.at(fd)) ? -1 : FileSystemCalls::Fsync(fd);
    }
    // The name is taken and dropped before the real close, since the system may give the same
    // number to the next open. Fails() comes last, so the errno it sets is not overwritten by the
    // real call.
    int Close(int fd) override {
        std::string call = "close " + names_.at(fd);
        names_.erase(fd);
        int result = FileSystemCalls::Close(fd);
        return Fails(call) ? -1 : result;
    }
    int Rename(const char* from, const char* to) override {
        return Fails("rename " + NameOfPath(from) + " to " + NameOfPath(to))
                   ? -1
                   : FileSystemCalls::Rename(from, to);
    }
    int Unlink(const char* path) override {
        return Fails("unlink " + NameOfPath(path)) ? -1 : FileSystemCalls::Unlink(path);
    }

private:
    // An unexpected path is given in full, so it stands out in a failed comparison.
    std::string NameOfPath(const fs::path& path) const {
        if (path == target_) return "target";
        if (path == target_.parent_path()) return "folder";
        return AtomicFileWriter::IsTemporaryName(path.filename().string()) ? "temporary"
                                                                           : path.string();
    }
    // Records the call whether or not it fails. The comparison has to come before the move, which
    // may empty the string, and errno is set after the push, which may allocate.
    bool Fails(std::string call) {
        bool fail = call == failing;
        calls.push_back(std::move(call));
        if (fail) errno = EIO;
        return fail;
    }

    fs::path target_;
    std::map<int, std::string> names_;
};

// Old or new content must survive a power cut at any point: the data is on disk before the
// rename makes it the file, and the rename is on disk before Commit() says so.
TEST(AtomicFileWriter, CommitWritesSyncsClosesRenamesThenSyncsTheFolder) {
    TempFolder folder;
    const fs::path target = folder / "save.json";
    ASSERT_TRUE(AtomicFileWriter::Write(target, std::string_view("old")));
    RecordingCalls calls(target);
    // The writer uses the calls object up to its own end, so calls is declared first and therefore
    // destroyed last.
    AtomicFileWriter writer(target, calls);
    ASSERT_TRUE(writer.Append(std::string_view("new")));
    ASSERT_TRUE(writer.Commit());
    // Compared as a whole, so an added, missing or moved call fails the test. The mode of the old
    // file is read and set on the temporary before the rename, so the new content does not appear
    // under the target's name with other permissions.
    const std::vector<std::string> expected{
        "open temporary",  "stat target",     "fchmod temporary",           "write temporary",
        "fsync temporary", "close temporary", "rename temporary to target", "open folder",
        "fsync folder",    "close folder"};
    EXPECT_EQ(calls.calls, expected);
    EXPECT_EQ(Slurp(target), "new");
}

TEST(AtomicFileWriter, AFailureAtEachStepReportsFailureAndKeepsTheOldFile) {
    struct Case {
        const char* failing;
        const char* content;  // after the failure
    };
    const Case cases[] = {
        {"open temporary", "old"},
        {"write temporary", "old"},
        {"fsync temporary", "old"},
        {"close temporary", "old"},
        {"rename temporary to target", "old"},
        // Past the rename the new content is the file; Commit() still says it may be lost.
        {"open folder", "new"},
        {"fsync folder", "new"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing);
        TempFolder folder;
        const fs::path target = folder / "save.json";
        ASSERT_TRUE(AtomicFileWriter::Write(target, std::string_view("old")));
        RecordingCalls calls(target);
        calls.failing = c.failing;
        ScopedLogCapture log;
        {
            // The scope ends the writer before the checks, so the cleanup in its destructor
            // counts. Depending on the step that fails, either Append() or Commit() returns false,
            // and after a failed Append() Commit() is not called at all.
            AtomicFileWriter writer(target, calls);
            bool committed = writer.Append(std::string_view("new")) && writer.Commit();
            EXPECT_FALSE(committed);
        }
        EXPECT_EQ(Slurp(target), c.content);
        EXPECT_EQ(RawNames(folder.Path()), std::vector<std::string>{"save.json"})
            << "no temporary is left";
        // A failure is logged once, even though cleanup follows it.
        EXPECT_EQ(log->Count(LogLevel::Error), 1);
        auto failed = std::find(calls.calls.begin(), calls.calls.end(), c.failing);
        // The chosen call must really have been made, or a misspelt row would test nothing.
        ASSERT_NE(failed, calls.calls.end());
        if (std::string_view(c.content) == "old") {
            // The search begins after the failed call, because in the rename row that call is
            // itself the rename.
            EXPECT_EQ(std::find(failed + 1, calls.calls.end(), "rename temporary to target"),
                      calls.calls.end())
                << "nothing is renamed after a failure";
        }
    }
}

TEST(AtomicFileWriter, StaleTemporariesOfDeadProcessesAreRemoved) {
    TempFolder folder;
    pid_t dead = ::fork();
    ASSERT_GE(dead, 0);
    // _exit leaves at once, without running the exit handlers or flushing the buffers the child
    // copied from the test process.
    if (dead == 0) ::_exit(0);
    // Once the child has been waited for, its number belongs to no running process, unless the
    // system hands it out again.
    ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
    const std::string deadTemporary = ".save.json.tmp-" + std::to_string(dead) + "-0";
    // The parent of this test process stands in for another writer that is still running.
    const std::string liveTemporary = ".save.json.tmp-" + std::to_string(::getppid()) + "-0";
    const std::string otherTarget = ".other.json.tmp-" + std::to_string(dead) + "-0";
    for (const auto& name : {deadTemporary, liveTemporary, otherTarget}) {
        std::ofstream(folder / name) << "partial";
    }
    ASSERT_TRUE(AtomicFileWriter::Write(folder / "save.json", std::string_view("{}")));
    // Only the dead process's temporary for save.json goes. The live process may still need its
    // own, and a write to save.json does not touch the leftovers of another target.
    std::vector<std::string> expected{otherTarget, liveTemporary, "save.json"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(RawNames(folder.Path()), expected);
}

TEST(AtomicFileWriter, RecognisesOnlyItsOwnTemporaryNames) {
    struct Case {
        const char* name;
        bool temporary;
    };
    // A temporary name is a dot, the target's name, ".tmp-", digits, "-" and digits. The target's
    // name may itself contain ".tmp-", as in ".my.tmp-files.tmp-9-9", but may not be empty, which
    // rules out ".tmp-123-0". Both numbers need at least one digit and nothing else.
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
