/*
 * Checks how BoundedFileReader::Read reports different kinds of directory entry against a limit of
 * 100 bytes. One temporary folder holds the entries, and a table pairs their names with the
 * expected status and a piece of the problem text. A last check takes away a file's permissions to
 * reach the unreadable case another way.
 */
#include "platform/io/BoundedFileReader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/TempFolder.h"

namespace platform::test {
namespace {

TEST(BoundedFileReaderTest, TellsApartEveryWayAReadCanEnd) {
    TempFolder folder;
    // The limit is inclusive: 100 bytes still fit, and 101 is the smallest size that must be
    // refused.
    std::ofstream(folder / "fits") << std::string(100, 'x');
    std::ofstream(folder / "over") << std::string(101, 'x');
    std::filesystem::create_directory(folder / "folder");
    // Nothing opens the pipe for writing, so a reader that opened it in blocking mode would hang
    // here instead of failing.
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    struct Case {
        const char* name;
        BoundedReadStatus status;
        const char* problem;
    };
    for (Case c : {Case{"fits", BoundedReadStatus::Read, ""},
                   Case{"over", BoundedReadStatus::TooLarge, "101 bytes, more than the 100"},
                   Case{"missing", BoundedReadStatus::Missing, ""},
                   Case{"folder", BoundedReadStatus::Unreadable, "it is a folder"},
                   Case{"pipe", BoundedReadStatus::Unreadable, "not a regular file"}}) {
        BoundedRead read = BoundedFileReader::Read(folder / c.name, 100);
        EXPECT_EQ(read.status, c.status) << c.name;
        EXPECT_NE(read.problem.find(c.problem), std::string::npos)
            << c.name << ": " << read.problem;
    }
    EXPECT_EQ(BoundedFileReader::Read(folder / "fits", 100).text, std::string(100, 'x'));

    std::ofstream(folder / "secret") << "x";
    std::filesystem::permissions(folder / "secret", std::filesystem::perms::none);
    if (::geteuid() != 0) {  // root reads it anyway
        EXPECT_EQ(BoundedFileReader::Read(folder / "secret", 100).status,
                  BoundedReadStatus::Unreadable);
    }
}

}  // namespace
}  // namespace platform::test
