/*
 * Runs file storage against a real temporary folder, from path defaults through reading, writing,
 * listing and deleting to the resolver that keeps names inside a base folder. The data path is
 * process-wide state, so the fixture sets it before its tests and clears it afterwards, and the
 * one test that changes it without the fixture clears it too. Relative names resolve against that
 * path, which lets a test write through Storage and look at the same file through the temporary
 * folder. Failures show in return values, and a captured log tells the quiet ones from the
 * reported ones.
 */
#include "platform/io/Storage.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/LogCapture.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// TearDown runs before the members are destroyed, so the data path is cleared while folder_ is
// still alive.
class StorageTest : public ::testing::Test {
protected:
    void SetUp() override { Storage::SetDataPath(folder_.Path()); }
    void TearDown() override { Storage::SetDataPath({}); }

    TempFolder folder_;
};

// Three rounds of 0 to 255 give 768 bytes. Zero, CR and LF are among them, so a stop at zero or a
// translation of line ends would show.
std::vector<uint8_t> AllByteValues() {
    std::vector<uint8_t> bytes;
    for (int round = 0; round < 3; ++round) {
        for (int value = 0; value < 256; ++value) bytes.push_back(static_cast<uint8_t>(value));
    }
    return bytes;
}

TEST(StorageDataPath, DefaultFollowsXdgThenHome) {
    const std::string app = "/VantorInteractive/CellblockShift";
    struct Case {
        const char* xdg;
        const char* home;
        std::optional<std::string> expected;
    };
    // A relative value counts as if it were unset: relative/xdg falls through to HOME, and when
    // HOME is unusable too there is no path at all. A trailing slash must not end up doubled.
    const Case cases[] = {
        {"/xdg", "/home/u", "/xdg" + app},
        {"/xdg/", "/home/u", "/xdg" + app},
        {"/xdg", nullptr, "/xdg" + app},
        {"relative/xdg", "/home/u", "/home/u/.local/share" + app},
        {"", "/home/u", "/home/u/.local/share" + app},
        {nullptr, "/home/u", "/home/u/.local/share" + app},
        {nullptr, "/home/u/", "/home/u/.local/share" + app},
        {nullptr, "relative/home", std::nullopt},
        {"relative/xdg", "", std::nullopt},
        {nullptr, nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        auto path = Storage::DefaultDataPath(c.xdg, c.home);
        // Null is replaced by a word because a null char pointer must not be appended to a
        // std::string.
        SCOPED_TRACE(std::string("XDG_DATA_HOME=") + (c.xdg ? c.xdg : "(unset)") +
                     " HOME=" + (c.home ? c.home : "(unset)"));
        // Once both sides agree on having a value, expected can be dereferenced below.
        ASSERT_EQ(path.has_value(), c.expected.has_value());
        if (path) {
            EXPECT_EQ(path->string(), *c.expected);
        }
    }
}

TEST(StorageDataPath, EnvironmentIsReadAndFolderCreatedOnFirstUse) {
    TempFolder home;
    ScopedEnvironment environment;
    environment.Set("HOME", home.Path().string());
    environment.Set("XDG_DATA_HOME", std::nullopt);
    // Clearing the path makes the next DataPath call consult the environment. Until that call the
    // folder must not exist, which the check before it confirms.
    Storage::SetDataPath({});
    const fs::path underHome = home / ".local/share/VantorInteractive/CellblockShift";
    EXPECT_FALSE(fs::exists(underHome));
    EXPECT_EQ(Storage::DataPath(), underHome.string());
    EXPECT_TRUE(fs::is_directory(underHome));

    // Changing the variable alone has no effect, since the path found first is kept. The reset
    // further down is what lets the xdg folder take over.
    environment.Set("XDG_DATA_HOME", (home / "xdg").string());
    EXPECT_EQ(Storage::DataPath(), underHome.string()) << "read once, until reset";
    Storage::SetDataPath({});
    EXPECT_EQ(Storage::DataPath(), (home / "xdg/VantorInteractive/CellblockShift").string());
    // Leaves no path behind that points into home, which ends with this test.
    Storage::SetDataPath({});
}

TEST_F(StorageTest, ChosenDataPathIsAbsoluteWithoutTrailingSlash) {
    Storage::SetDataPath(folder_.Path().string() + "/");
    EXPECT_EQ(Storage::DataPath(), folder_.Path().string());
    fs::path before = fs::current_path();
    fs::current_path(folder_.Path());
    // The relative path has to be resolved against the working directory of this moment. That
    // directory is restored before DataPath is asked, so resolving later would give a different
    // folder.
    Storage::SetDataPath("relative/data");
    fs::current_path(before);
    EXPECT_EQ(Storage::DataPath(), (folder_ / "relative/data").string());
    EXPECT_TRUE(fs::is_directory(folder_ / "relative/data"));
}

TEST_F(StorageTest, RelativeAndAbsolutePathsNameTheSameFile) {
    ASSERT_TRUE(Storage::WriteText("profile/name.txt", "Warden"));
    // An absolute path must be used as it stands; joining it to the data path again would miss the
    // file.
    EXPECT_EQ(Storage::ReadText(Storage::DataPath() + "/profile/name.txt"), "Warden");
    EXPECT_TRUE(Storage::FileExists(folder_ / "profile/name.txt"));
}

TEST_F(StorageTest, ContentRoundTripsExactly) {
    const std::vector<uint8_t> binary = AllByteValues();
    ASSERT_TRUE(Storage::WriteBytes("binary.dat", binary));
    EXPECT_EQ(Storage::ReadBytes("binary.dat"), binary);

    // The 20 bytes are 8 characters, LF, NUL, 8 characters, CR and LF. Without the count the
    // string would end at the NUL.
    const std::string textWithNul("line one\n\0line two\r\n", 20);
    ASSERT_TRUE(Storage::WriteText("text.txt", textWithNul));
    EXPECT_EQ(Storage::ReadText("text.txt"), textWithNul);

    ASSERT_TRUE(Storage::WriteText("text.txt", "short"));
    EXPECT_EQ(Storage::ReadText("text.txt"), "short") << "no tail of the longer old content";

    ASSERT_TRUE(Storage::WriteText("empty.txt", ""));
    // An empty file answers with an optional that holds an empty value, which is not the same as
    // the nullopt of a missing file.
    EXPECT_EQ(Storage::ReadText("empty.txt"), std::string());
    EXPECT_EQ(Storage::ReadBytes("empty.txt"), std::vector<uint8_t>());
}

// Sizes around the reader's growth step, and a file whose size is not known beforehand.
TEST_F(StorageTest, FilesOfAnySizeReadWhole) {
    for (std::size_t size : {std::size_t{1}, std::size_t{65535}, std::size_t{65536},
                             std::size_t{65537}, std::size_t{200003}}) {
        SCOPED_TRACE(size);
        std::vector<uint8_t> content(size);
        // Index 36 gives 255 and index 37 wraps round to 6. The pattern repeats after 256 bytes,
        // so a lost step of 65536 bytes would show in the size rather than in the values.
        for (std::size_t i = 0; i < size; ++i) content[i] = static_cast<uint8_t>(i * 7 + 3);
        ASSERT_TRUE(Storage::WriteBytes("sized.dat", content));
        EXPECT_EQ(Storage::ReadBytes("sized.dat"), content);
    }
    // The kernel's files report no size; they read whole all the same.
    std::optional<std::string> status = Storage::ReadText("/proc/self/status");
    ASSERT_TRUE(status.has_value());
    EXPECT_NE(status->find("VmPeak"), std::string::npos);
    // A newline at the very end shows that the last line was not cut short.
    EXPECT_EQ(status->back(), '\n');
}

TEST_F(StorageTest, MissingFilesAreQuietAnswers) {
    // The capture must start before the calls, because the final check is that none of them
    // logged.
    ScopedLogCapture log;
    EXPECT_EQ(Storage::ReadText("nothing.txt"), std::nullopt);
    EXPECT_EQ(Storage::ReadBytes("no/such/folder/file"), std::nullopt);
    EXPECT_EQ(Storage::CreationTime("nothing.txt"), std::nullopt);
    // The file is absent afterwards either way, so deleting a missing one counts as success.
    EXPECT_TRUE(Storage::Delete("nothing.txt"));
    EXPECT_TRUE(Storage::ListDirectory("nowhere").empty());
    EXPECT_TRUE(log->Lines().empty());
}

TEST_F(StorageTest, ReadingAFolderIsReported) {
    ScopedLogCapture log;
    ASSERT_TRUE(Storage::CreateDirectory("saves"));
    // The caller gets the same nullopt as for a missing file; the single warning is what sets the
    // two apart.
    EXPECT_EQ(Storage::ReadText("saves"), std::nullopt);
    EXPECT_EQ(log->Count(LogLevel::Warning), 1);
}

TEST_F(StorageTest, WritesCreateMissingParentFolders) {
    ASSERT_TRUE(Storage::WriteText("a/b/c/deep.json", "{}"));
    EXPECT_EQ(Storage::ReadText("a/b/c/deep.json"), "{}");
}

TEST_F(StorageTest, WriteThroughAFileFailsAndKeepsIt) {
    ScopedLogCapture log;
    ASSERT_TRUE(Storage::WriteText("file.txt", "kept"));
    // The parent folder would have to be file.txt, which is a file. The write has to give up
    // without touching it and log one error.
    EXPECT_FALSE(Storage::WriteText("file.txt/inner.txt", "lost"));
    EXPECT_EQ(Storage::ReadText("file.txt"), "kept");
    EXPECT_EQ(log->Count(LogLevel::Error), 1);
}

TEST_F(StorageTest, ExistsTellsFilesFromFolders) {
    ASSERT_TRUE(Storage::WriteText("file", "x"));
    ASSERT_TRUE(Storage::CreateDirectory("folder"));
    struct Case {
        const char* path;
        bool exists, file, directory;
    };
    // The last case walks through a file as though it were a folder; that is answered with false
    // three times, like a missing path.
    const Case cases[] = {
        {"file", true, true, false},
        {"folder", true, false, true},
        {"missing", false, false, false},
        {"file/below", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Storage::Exists(c.path), c.exists);
        EXPECT_EQ(Storage::FileExists(c.path), c.file);
        EXPECT_EQ(Storage::DirectoryExists(c.path), c.directory);
    }
}

TEST_F(StorageTest, DeleteRemovesFilesButNotFolders) {
    ScopedLogCapture log;
    ASSERT_TRUE(Storage::WriteText("old.sav", "x"));
    EXPECT_TRUE(Storage::Delete("old.sav"));
    EXPECT_FALSE(Storage::Exists("old.sav"));

    ASSERT_TRUE(Storage::WriteText("saves/one.sav", "x"));
    // The refusal must leave the folder's contents alone. It accounts for the one warning, as the
    // successful delete above logs nothing.
    EXPECT_FALSE(Storage::Delete("saves"));
    EXPECT_TRUE(Storage::FileExists("saves/one.sav"));
    EXPECT_EQ(log->Count(LogLevel::Warning), 1);
}

TEST_F(StorageTest, CreationTimeIsSetAndNotAfterModification) {
    using namespace std::chrono;
    // File system clocks are coarse and may lag the system clock a little.
    const auto slack = seconds(2);
    auto before = system_clock::now();
    ASSERT_TRUE(Storage::WriteText("first.txt", "one"));
    // Both writes lie between the two clock readings, so the creation time must fall there too,
    // whether or not rewriting gives the file a new one.
    ASSERT_TRUE(Storage::WriteText("first.txt", "two"));
    auto after = system_clock::now();

    auto created = Storage::CreationTime("first.txt");
    ASSERT_TRUE(created);
    EXPECT_GE(*created, before - slack);
    EXPECT_LE(*created, after + slack);

    struct stat info {};
    ASSERT_EQ(::stat((folder_ / "first.txt").c_str(), &info), 0);
    // Seconds and nanoseconds are added as durations and then cast, because system_clock may tick
    // more coarsely than a nanosecond.
    auto modified = system_clock::time_point(duration_cast<system_clock::duration>(
        seconds(info.st_mtim.tv_sec) + nanoseconds(info.st_mtim.tv_nsec)));
    // No slack is granted here, unlike in the comparison with the system clock.
    EXPECT_LE(*created, modified);
}

TEST_F(StorageTest, FoldersAreCreatedListedAndDeletedWithContents) {
    ASSERT_TRUE(Storage::CreateDirectory("a/b/c"));
    ASSERT_TRUE(Storage::WriteText("a/z.txt", "z"));
    ASSERT_TRUE(Storage::WriteText("a/b/c/leaf.txt", "leaf"));
    ASSERT_TRUE(Storage::WriteText("a/m.txt", "m"));
    ASSERT_TRUE(Storage::CreateDirectory("a/b/c")) << "an existing folder is fine";
    // The names come back bare and sorted, though z.txt was written before m.txt. The folder b is
    // included, while c and leaf.txt further down are not.
    EXPECT_EQ(Storage::ListDirectory("a"), (std::vector<std::string>{"b", "m.txt", "z.txt"}));

    EXPECT_TRUE(Storage::DeleteDirectory("a"));
    EXPECT_FALSE(Storage::Exists("a"));
    EXPECT_TRUE(Storage::DeleteDirectory("a")) << "nothing left to delete is success";
}

TEST_F(StorageTest, FolderOperationsRefuseFiles) {
    ScopedLogCapture log;
    ASSERT_TRUE(Storage::WriteText("plain", "x"));
    EXPECT_FALSE(Storage::CreateDirectory("plain"));
    EXPECT_FALSE(Storage::CreateDirectory("plain/below"));
    EXPECT_FALSE(Storage::DeleteDirectory("plain"));
    EXPECT_EQ(Storage::ReadText("plain"), "x");
    // Three refusals must leave three entries; the sum accepts either level for them.
    EXPECT_EQ(log->Count(LogLevel::Error) + log->Count(LogLevel::Warning), 3);
}

TEST_F(StorageTest, DeleteDirectoryRefusesTheRoot) {
    ScopedLogCapture log;
    EXPECT_FALSE(Storage::DeleteDirectory("/"));
    // This path names the root only once its dots are resolved, so comparing the text with a
    // single slash would let it through.
    EXPECT_FALSE(Storage::DeleteDirectory("/tmp/.."));
    EXPECT_EQ(log->Count(LogLevel::Error), 2);
}

TEST_F(StorageTest, ListingLeavesOutTemporariesOfUnfinishedWrites) {
    ASSERT_TRUE(Storage::WriteText("save.json", "{}"));
    ASSERT_TRUE(Storage::WriteText(".hidden", "shown"));
    // Written around Storage, straight into the folder, to look like a write cut off midway. A
    // leading dot alone must not hide a file, as .hidden is expected in the list.
    std::ofstream(folder_ / ".save.json.tmp-4000000-3") << "partial";
    EXPECT_EQ(Storage::ListDirectory(""), (std::vector<std::string>{".hidden", "save.json"}));
}

TEST(StorageResolveInside, AcceptsPlainRelativeNames) {
    const fs::path base = "/data/creatives";
    struct Case {
        const char* name;
        const char* expected;
    };
    // Dots count only when they make up a whole path component, so ..hidden and c... pass as
    // ordinary names. Single dots and doubled slashes fold away: a/./b//c becomes a/b/c.
    const Case cases[] = {
        {"banner.png", "/data/creatives/banner.png"},
        {"game42/banner.png", "/data/creatives/game42/banner.png"},
        {"./banner.png", "/data/creatives/banner.png"},
        {"a/./b//c", "/data/creatives/a/b/c"},
        {"Fader (Landscape)", "/data/creatives/Fader (Landscape)"},
        {"..hidden", "/data/creatives/..hidden"},
        {"a..b/c...", "/data/creatives/a..b/c..."},
        {".well-known", "/data/creatives/.well-known"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Storage::ResolveInside(base, c.name), fs::path(c.expected)) << c.name;
        EXPECT_EQ(Storage::ResolveInside("/data/creatives/", c.name), fs::path(c.expected))
            << c.name << " with a trailing slash on the base";
    }
}

TEST(StorageResolveInside, RejectsNamesThatCouldLeaveTheBase) {
    // A .. component is refused even where the result would stay inside, as in a/../b. Backslashes
    // are refused as well, and so are embedded zeros: a C file call would read the 10-byte name as
    // just a. Names that come down to the base itself, such as ./, do not count as being inside
    // it.
    const std::string cases[] = {
        "",
        "/etc/passwd",
        "//server/share",
        "..",
        "../creatives2/x",
        "a/../b",
        "a/..",
        "a/b/../../..",
        "a\\b",
        "..\\..\\windows",
        std::string("a\0/../../b", 10),
        std::string("file\0.png", 9),
        ".",
        "./",
        "a/..//",
    };
    for (const std::string& name : cases) {
        EXPECT_EQ(Storage::ResolveInside("/data/creatives", name), std::nullopt) << name;
    }
}

}  // namespace
}  // namespace platform
