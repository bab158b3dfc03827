/*
 * These tests pin the exact text of an access log line and check that a log shared by threads
 * holds only whole lines. A helper supplies one fixed entry, so each expected line can be written
 * out or produced again by formatting that same entry.
 */
#include "server/http/AccessLog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "server/http/TemporaryFolder.h"

namespace server {
namespace {

AccessLog::Entry Entry(std::string_view target) {
    AccessLog::Entry entry;
    // 2027-01-02T08:46:10.000250Z
    entry.time = std::chrono::system_clock::time_point(std::chrono::seconds(1798879570)) +
                 std::chrono::microseconds(250);
    entry.address = "127.0.0.1";
    entry.method = "POST";
    entry.target = target;
    entry.status = 200;
    entry.bytes = 57;
    entry.microseconds = 312;
    return entry;
}

TEST(AccessLogTest, WritesOneLineWithoutTheQuery) {
    EXPECT_EQ(AccessLog::Format(Entry("/getconfig/pubvendors?ProjectId=1042&Signature=secret")),
              "2027-01-02T08:46:10.000250Z 127.0.0.1 POST /getconfig/pubvendors 200 57 312\n");
}

TEST(AccessLogTest, ClientTextCannotForgeALine) {
    // CR, LF, ESC and spaces from the client come out as %0D, %0A, %1B and %20, so the target
    // stays one field on one line.
    std::string line =
        AccessLog::Format(Entry("/a\r\n2027-01-01T00:00:00Z 1.2.3.4 GET /x 200 1 1 \x1b[2J"));
    EXPECT_EQ(
        line,
        "2027-01-02T08:46:10.000250Z 127.0.0.1 POST "
        "/a%0D%0A2027-01-01T00:00:00Z%201.2.3.4%20GET%20/x%20200%201%201%20%1B[2J 200 57 312\n");
    // Empty fields print as "-", which keeps the number of columns the same.
    AccessLog::Entry unparsed = Entry("");
    unparsed.method = "";
    unparsed.address = "";
    EXPECT_EQ(AccessLog::Format(unparsed), "2027-01-02T08:46:10.000250Z - - - 200 57 312\n");
}

TEST(AccessLogTest, LinesFromManyThreadsStayWhole) {
    TemporaryFolder folder;
    std::string path = (folder.Path() / "access.log").string();
    {
        AccessLog log(path);
        std::vector<std::thread> threads;
        for (int t = 0; t < 8; ++t) {
            threads.emplace_back([&log] {
                for (int i = 0; i < 200; ++i) log.Write(Entry("/healthz"));
            });
        }
        // Every writer is joined before the block ends and destroys the log; only then is the file
        // read.
        for (std::thread& thread : threads) thread.join();
    }
    std::ifstream in(path);
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) {
        ++lines;
        EXPECT_EQ(line + "\n", AccessLog::Format(Entry("/healthz")));
    }
    // 8 threads times 200 writes.
    EXPECT_EQ(lines, 1600);
    EXPECT_THROW(AccessLog((folder.Path() / "no" / "such.log").string()), std::runtime_error);
}

}  // namespace
}  // namespace server
