#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/LogCapture.h"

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
    EXPECT_EQ(other->Lines().size(), 1u);
}

TEST(Log, FileSinkAppendsLevelledLines) {
    auto path =
        std::filesystem::temp_directory_path() / ("cellblock-log-" + std::to_string(::getpid()));
    std::filesystem::remove(path);
    auto sink = MakeFileLogSink(path.string());
    Log::AddSink(sink);
    Log::Warning("disk nearly full");
    Log::RemoveSink(sink);
    sink.reset();
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("warning: disk nearly full"), std::string::npos);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace platform
