/*
 * Tests that a folder of creatives hands out the files inside it and nothing else, whatever the
 * link says. Each test gets its own scratch folder with a few files, a secret next to the served
 * folder, and symlinks leading inside and outside. Most tests open a link and compare the bytes,
 * or a marker when the link is refused. Others check the link rules and content types without
 * opening a file, and that cached bytes give way when a file changes or disappears.
 */
#include "server/http/CreativeFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "server/http/TemporaryFolder.h"

namespace server {
namespace {

namespace fs = std::filesystem;

// Creates missing parent folders and replaces a file that is already there, which the test of
// changed files relies on. The stream closes within the statement, so the bytes can be read right
// after the call.
void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A creatives folder beside a secret file, with a symlink out of the folder planted inside it.
class CreativeFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = scratch_.Path() / "creatives";
        WriteFile(root_ / "2001" / "icon.png", "png bytes");
        WriteFile(root_ / "2001" / "clip.MP4", "mp4 bytes");
        WriteFile(root_ / "2001" / "name with space.jpg", "jpg bytes");
        WriteFile(scratch_.Path() / "secret.txt", "outside");
        // "out" leads to the scratch folder, which holds secret.txt, and "secret.png" leads to
        // that file directly. Both links have harmless names without "..", so a check of the text
        // alone cannot catch them. "alias.png" stays inside the folder.
        fs::create_directory_symlink(scratch_.Path(), root_ / "2001" / "out");
        fs::create_symlink(scratch_.Path() / "secret.txt", root_ / "2001" / "secret.png");
        fs::create_symlink(root_ / "2001" / "icon.png", root_ / "2001" / "alias.png");
    }

    // Turns a refusal into a marker text that none of the test files contains, so one comparison
    // covers both outcomes.
    std::string Served(CreativeFolder& folder, const std::string& link) {
        std::optional<CreativeFolder::File> file = folder.Open(link);
        return file ? *file->bytes : std::string("<refused>");
    }

    TemporaryFolder scratch_;
    fs::path root_;
};

TEST_F(CreativeFolderTest, ServesFilesInsideTheFolder) {
    CreativeFolder folder(root_);
    EXPECT_EQ(Served(folder, "2001/icon.png"), "png bytes");
    EXPECT_EQ(Served(folder, "2001/name%20with%20space.jpg"), "jpg bytes");
    EXPECT_EQ(Served(folder, "2001/./icon.png"), "png bytes");
    // A link inside the folder to a file inside it is the operator's own arrangement.
    EXPECT_EQ(Served(folder, "2001/alias.png"), "png bytes");
}

TEST_F(CreativeFolderTest, RefusesEveryWayOutOfTheFolder) {
    CreativeFolder folder(root_);
    // Kept as std::string because one link contains a NUL: 13 characters, the NUL and ".txt" make
    // the 18 bytes given there. As a plain C string it would shrink to the valid link
    // 2001/icon.png. Several cases hide dots, slashes or backslashes behind percent escapes, so
    // the check has to hold for the decoded link.
    const std::string cases[] = {
        "",
        "../secret.txt",
        "2001/../../secret.txt",
        "/etc/passwd",
        "%2fetc/passwd",
        "%2e%2e/secret.txt",
        "%2E%2E/secret.txt",
        "..%2fsecret.txt",
        "2001/..%2f..%2fsecret.txt",
        "..\\secret.txt",
        "2001%5c..%5c..%5csecret.txt",
        std::string("2001/icon.png\0.txt", 18),
        "2001/icon.png%00.txt",
        "2001/out/secret.txt",  // a symlinked folder pointing outside
        "2001/secret.png",      // a symlinked file pointing outside
        "2001",                 // a folder, not a file
        "2001/",
        ".",
        "2001/missing.png",
        "2001/icon.png%",  // a broken escape
        "2001/icon.png%zz",
    };
    for (const std::string& link : cases) {
        EXPECT_FALSE(folder.Open(link)) << "link: " << link;
    }
}

TEST_F(CreativeFolderTest, ChecksLinksWithoutTheFileSystem) {
    EXPECT_TRUE(CreativeFolder::IsSafeLink("2001/icon.png"));
    EXPECT_TRUE(CreativeFolder::IsSafeLink("2001/..icon.png"));  // not a ".." component
    EXPECT_TRUE(CreativeFolder::IsSafeLink("2001/icon..png"));
    EXPECT_FALSE(CreativeFolder::IsSafeLink(".."));
    EXPECT_FALSE(CreativeFolder::IsSafeLink("2001/.."));
    // Refused although it would end up at "b", inside the folder: any ".." component is enough,
    // wherever it leads.
    EXPECT_FALSE(CreativeFolder::IsSafeLink("a/../b"));
}

TEST_F(CreativeFolderTest, GivesTheContentTypeByExtension) {
    EXPECT_EQ(CreativeFolder::ContentTypeFor("2001/icon.png"), "image/png");
    EXPECT_EQ(CreativeFolder::ContentTypeFor("2001/a.JPG"), "image/jpeg");
    EXPECT_EQ(CreativeFolder::ContentTypeFor("2001/a.jpeg"), "image/jpeg");
    EXPECT_EQ(CreativeFolder::ContentTypeFor("2001/clip.MP4"), "video/mp4");
    EXPECT_EQ(CreativeFolder::ContentTypeFor("2001/clip.webm"), "video/webm");
    EXPECT_EQ(CreativeFolder::ContentTypeFor("2001/notes.txt"), "application/octet-stream");
    // The dot belongs to the folder name, so it gives no extension; only the last component
    // counts.
    EXPECT_EQ(CreativeFolder::ContentTypeFor("2001.png/noextension"), "application/octet-stream");
    CreativeFolder folder(root_);
    // An opened file carries the same type as the lookup by name, here with the extension in
    // capitals.
    EXPECT_EQ(folder.Open("2001/clip.MP4")->contentType, "video/mp4");
}

TEST_F(CreativeFolderTest, ServesAChangedFileAnew) {
    CreativeFolder folder(root_);
    // This first read gives the folder a chance to cache the old bytes; without it the checks
    // below would prove nothing.
    ASSERT_EQ(Served(folder, "2001/icon.png"), "png bytes");
    // Same size, later modification time: the cached copy must not be served.
    WriteFile(root_ / "2001" / "icon.png", "PNG BYTES");
    // Both texts are 9 bytes long and may be written within the same clock tick, so the time is
    // moved 5 seconds on to make the change visible.
    fs::last_write_time(root_ / "2001" / "icon.png",
                        fs::last_write_time(root_ / "2001" / "icon.png") + std::chrono::seconds(5));
    EXPECT_EQ(Served(folder, "2001/icon.png"), "PNG BYTES");
    // Now the size differs, 16 bytes against 9. The new modification time may well be earlier than
    // the one set by hand above, so looking only for a later time would miss this change.
    WriteFile(root_ / "2001" / "icon.png", "longer png bytes");
    EXPECT_EQ(Served(folder, "2001/icon.png"), "longer png bytes");
    // A cached copy must not outlive its file.
    fs::remove(root_ / "2001" / "icon.png");
    EXPECT_EQ(Served(folder, "2001/icon.png"), "<refused>");
}

TEST_F(CreativeFolderTest, AFolderReachedThroughASymlinkStillKeepsItsBounds) {
    fs::create_directory_symlink(root_, scratch_.Path() / "linked");
    // The folder itself is given through a symlink. Its files resolve to paths under "creatives",
    // not under "linked", so the bounds only work if the folder's own path is resolved as well.
    CreativeFolder folder(scratch_.Path() / "linked");
    EXPECT_EQ(Served(folder, "2001/icon.png"), "png bytes");
    EXPECT_EQ(Served(folder, "../secret.txt"), "<refused>");
    EXPECT_EQ(Served(folder, "2001/out/secret.txt"), "<refused>");
}

TEST_F(CreativeFolderTest, AMissingFolderServesNothing) {
    // Constructing with a path that does not exist does not throw; the folder reports that it is
    // missing and refuses every link.
    CreativeFolder folder(scratch_.Path() / "none");
    EXPECT_FALSE(folder.Exists());
    EXPECT_FALSE(folder.Open("2001/icon.png"));
    // Nor does a file given as the folder.
    CreativeFolder file(scratch_.Path() / "secret.txt");
    EXPECT_FALSE(file.Exists());
    EXPECT_FALSE(file.Open("secret.txt"));
}

}  // namespace
}  // namespace server
