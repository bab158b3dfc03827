#pragma once
// One video file opened for decoding: the container, its video stream and that stream's
// decoder, with frames converted to RGBA at the stream's size.
//
// Video files are downloaded, so the bytes are hostile until proven otherwise. Only what the
// kit serves is opened: H.264 in MP4 and VP8 or VP9 in WebM, told apart by their first bytes
// rather than by FFmpeg's probing, so no other demuxer ever sees the data. The file is read
// from memory (no protocol, no external references), and the picture size, the duration and
// the file size are capped before anything large is allocated. Not thread-safe: one thread
// uses one VideoFile.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// A decoded picture: RGBA rows from the top, shown from `time` seconds into the video.
struct VideoFrame {
    double time = 0.0;
    std::vector<std::uint8_t> rgba;
};

class VideoFile {
public:
    static constexpr int kMaxSide = 1920;
    static constexpr int kMaxPixels = 1920 * 1080;
    static constexpr double kMaxDuration = 120.0;
    static constexpr std::size_t kMaxFileBytes = 64u * 1024u * 1024u;

    ~VideoFile();
    VideoFile(const VideoFile&) = delete;
    VideoFile& operator=(const VideoFile&) = delete;

    // Null, with the reason in `problem`, for anything but a supported, sound and small enough
    // video.
    static std::unique_ptr<VideoFile> Open(std::vector<std::uint8_t> bytes, std::string* problem);

    int Width() const { return width_; }
    int Height() const { return height_; }
    double Duration() const { return duration_; }

    enum class Read { Frame, End, Failed };
    // Decodes the next picture into `frame` (reusing its buffer). End once the stream is
    // drained; Failed, with the reason, when the data goes bad and nothing more can come.
    Read NextFrame(VideoFrame& frame, std::string* problem);
    // Positions the stream so the next frames start at or just before `seconds`.
    bool Seek(double seconds, std::string* problem);

private:
    struct Context;
    explicit VideoFile(std::unique_ptr<Context> context);
    bool OpenContainer(std::string* problem);
    bool OpenStream(std::string* problem);
    bool OpenDecoder(std::string* problem);
    bool ConvertFrame(VideoFrame& frame, std::string* problem);
    Read ReceiveFrame(VideoFrame& frame, std::string* problem);

    std::unique_ptr<Context> context_;
    int width_ = 0;
    int height_ = 0;
    double duration_ = 0.0;
};

}  // namespace platform
