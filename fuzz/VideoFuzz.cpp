// Arbitrary bytes into the video player's opening and decoding path: the container checks, the
// stream caps, decoding, conversion to RGBA and a seek back to the start. Besides the
// sanitizers' findings, an opened file must be within the caps, and every picture must be the
// promised size with a usable time.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/services/VideoFile.h"

namespace {

using platform::VideoFile;
using platform::VideoFrame;

// Enough pictures to get past the headers into the data, few enough to keep runs fast.
constexpr int kFramesPerInput = 24;

void Require(bool condition, const char* broken) {
    if (condition) return;
    std::fprintf(stderr, "video_fuzz: %s\n", broken);
    std::abort();
}

void DecodeSome(VideoFile& file, int frames) {
    VideoFrame frame;
    std::string problem;
    const std::size_t size =
        static_cast<std::size_t>(file.Width()) * static_cast<std::size_t>(file.Height()) * 4;
    for (int i = 0; i < frames; ++i) {
        VideoFile::Read read = file.NextFrame(frame, &problem);
        if (read == VideoFile::Read::End) return;
        if (read == VideoFile::Read::Failed) {
            Require(!problem.empty(), "a failed read gives no reason");
            return;
        }
        Require(frame.rgba.size() == size, "a picture is not the stream's size");
        Require(std::isfinite(frame.time) && frame.time >= 0.0, "a picture has no usable time");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string problem;
    auto file = VideoFile::Open(std::vector<std::uint8_t>(data, data + size), &problem);
    if (!file) {
        Require(!problem.empty(), "a refused file gives no reason");
        return 0;
    }
    Require(file->Width() > 0 && file->Width() <= VideoFile::kMaxSide, "width beyond the caps");
    Require(file->Height() > 0 && file->Height() <= VideoFile::kMaxSide, "height beyond the caps");
    Require(static_cast<long long>(file->Width()) * file->Height() <= VideoFile::kMaxPixels,
            "picture beyond the caps");
    Require(file->Duration() > 0.0 && file->Duration() <= VideoFile::kMaxDuration,
            "duration beyond the caps");
    DecodeSome(*file, kFramesPerInput);
    if (file->Seek(0.0, &problem)) DecodeSome(*file, 2);
    return 0;
}
