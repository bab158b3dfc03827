/*
 * Opens small sample files from memory and checks what comes out: size, length, picture times,
 * pixels and the behaviour at the end and after a seek. A second group feeds in data that must be
 * turned down and looks for the reason in the problem text. Both groups get their input from one
 * loader that reads a whole file into a byte vector.
 */
#include "platform/services/VideoFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace platform::test {
namespace {

const std::string kData = VIDEO_TEST_DATA;

// A missing sample arrives as an empty vector, so the test fails later, at Open, with a problem
// text.
std::vector<std::uint8_t> Bytes(const std::string& name) {
    std::ifstream in(kData + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads from the current position to the end and leaves the file drained. A failed read is
// recorded as a test failure and also ends the loop, so the caller gets the pictures decoded up to
// then.
std::vector<VideoFrame> DecodeAll(VideoFile& file) {
    std::vector<VideoFrame> frames;
    std::string problem;
    VideoFrame frame;
    // Four pictures are in each file; the bound only keeps a broken decoder from looping.
    for (int i = 0; i < 100; ++i) {
        VideoFile::Read read = file.NextFrame(frame, &problem);
        EXPECT_NE(read, VideoFile::Read::Failed) << problem;
        if (read != VideoFile::Read::Frame) break;
        frames.push_back(frame);
    }
    return frames;
}

// 0.4 s of a 10 fps test pattern at 32x24, in each codec the kit serves.
class ServedCodecTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ServedCodecTest, DecodesEveryPictureInOrderAndSeeksBack) {
    std::string problem;
    auto file = VideoFile::Open(Bytes(GetParam()), &problem);
    ASSERT_NE(file, nullptr) << problem;
    EXPECT_EQ(file->Width(), 32);
    EXPECT_EQ(file->Height(), 24);
    EXPECT_NEAR(file->Duration(), 0.4, 0.02);

    std::vector<VideoFrame> frames = DecodeAll(*file);
    ASSERT_EQ(frames.size(), 4u);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].rgba.size(), 32u * 24u * 4u);
        // At 10 fps picture i starts at i * 0.1 s, so the four are due at 0, 0.1, 0.2 and 0.3.
        // This is what proves the order.
        EXPECT_NEAR(frames[i].time, 0.1 * static_cast<double>(i), 1e-3);
        EXPECT_EQ(frames[i].rgba[3], 255) << "opaque";
    }
    EXPECT_NE(frames[0].rgba, frames[3].rgba) << "the pattern moves";
    // Drained, it stays drained; a seek to the start plays it all again, the same.
    VideoFrame extra;
    EXPECT_EQ(file->NextFrame(extra, &problem), VideoFile::Read::End);
    ASSERT_TRUE(file->Seek(0.0, &problem)) << problem;
    std::vector<VideoFrame> again = DecodeAll(*file);
    ASSERT_EQ(again.size(), 4u);
    EXPECT_EQ(again[0].rgba, frames[0].rgba);
    EXPECT_EQ(again[3].rgba, frames[3].rgba);
}

INSTANTIATE_TEST_SUITE_P(Codecs, ServedCodecTest,
                         ::testing::Values("h264.mp4", "vp8.webm", "vp9.webm"),
                         [](const auto& param) {
                             std::string name = param.param;
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, so the dot has to go: "vp8.webm" becomes "vp8".
                             return name.substr(0, name.find('.'));
                         });

TEST(VideoFileTest, RefusesWhatIsBeyondItsCaps) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    // One byte over the cap, with the start of an MP4 header, so that the size is the reason given
    // and not the format.
    std::vector<std::uint8_t> huge(VideoFile::kMaxFileBytes + 1, 0);
    // The literal is split because \x20 would otherwise take the f of "ftyp" as another hex digit.
    // The count is explicit because the text starts with zero bytes.
    std::copy_n(
        "\0\0\0\x20"
        "ftypisom",
        12, huge.begin());
    const std::vector<Case> cases = {
        {Bytes("long.mp4"), "longer than 120 seconds"},
        {Bytes("oversized.mp4"), "2000x16 is larger"},
        {std::move(huge), "larger than 64 MB"},
        {{}, "not an MP4 or WebM file"},
        {{0x1A, 0x45, 0xDF, 0xA3}, "the container cannot be read"},
    };
    for (const Case& c : cases) {
        std::string problem;
        EXPECT_EQ(VideoFile::Open(c.bytes, &problem), nullptr) << c.reason;
        EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
    }
}

}  // namespace
}  // namespace platform::test
