/*
 * Runs video opening against changing sets of FFmpeg library files. The chosen files are static
 * state of FfmpegLibrary, so a test first calls UseFiles and then opens a real sample through
 * VideoFile, which has to report a load failure or deliver a picture.
 */
#include "platform/services/FfmpegLibrary.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/LogCapture.h"
#include "platform/services/VideoFile.h"

namespace platform::test {
namespace {

// Reads the whole sample into memory. A file that cannot be opened gives an empty vector, not an
// error.
std::vector<std::uint8_t> Video(const std::string& name) {
    std::ifstream in(std::string(VIDEO_TEST_DATA) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each test points the loader at other files and puts FFmpeg back afterwards.
class FfmpegLibraryTest : public ::testing::Test {
protected:
    // The choice of files outlives the test object, so without this a later test in the same
    // process would inherit the unusable names.
    void TearDown() override { FfmpegLibrary::UseFiles(FfmpegLibrary::DefaultFiles()); }
};

TEST_F(FfmpegLibraryTest, WithoutUsableLibrariesAVideoIsRefusedWithTheReason) {
    std::vector<std::string> oneMissing = FfmpegLibrary::DefaultFiles();
    // Only the last name is replaced, so the other libraries can still be found and one gap must
    // be enough for a refusal.
    oneMissing.back() = "libavformat-not-installed.so";
    const struct {
        const char* what;
        std::vector<std::string> files;
        const char* reason;
    } cases[] = {
        {"a library missing", oneMissing, "libavformat-not-installed.so"},
        {"libraries that are not FFmpeg", {"libz.so.1"}, "have no av_strerror"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FfmpegLibrary::UseFiles(c.files);
        // A fresh capture for each case, so the second cannot pass on the line logged for the
        // first.
        ScopedLogCapture log;
        std::string problem;
        EXPECT_EQ(VideoFile::Open(Video("vp8.webm"), &problem), nullptr);
        EXPECT_NE(problem.find("FFmpeg could not be loaded"), std::string::npos) << problem;
        EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
        EXPECT_TRUE(log->Contains("videos do not play"));
    }
}

TEST_F(FfmpegLibraryTest, VideosOpenAgainOnceTheLibrariesLoad) {
    {
        ScopedLogCapture log;
        FfmpegLibrary::UseFiles({"libavutil-not-installed.so"});
        std::string problem;
        ASSERT_EQ(VideoFile::Open(Video("vp8.webm"), &problem), nullptr);
    }
    // The failed load above must not stick: choosing files again has to lead to a new attempt.
    FfmpegLibrary::UseFiles(FfmpegLibrary::DefaultFiles());
    std::string problem;
    auto file = VideoFile::Open(Video("vp8.webm"), &problem);
    ASSERT_NE(file, nullptr) << problem;
    VideoFrame frame;
    EXPECT_EQ(file->NextFrame(frame, &problem), VideoFile::Read::Frame) << problem;
    EXPECT_TRUE(FfmpegLibrary::LoadError().empty());
}

}  // namespace
}  // namespace platform::test
