#pragma once
// Encodes RGB frames into a video file through FFmpeg's libraries, with every choice pinned
// (one encoder thread, a fixed key-frame interval, bit-exact encoder and muxer), so the same
// frames make the same file.

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
struct SwsContext;

namespace kitdemo {

struct VideoSettings {
    const char* muxer;    // "mp4", "webm"
    const char* encoder;  // "libx264", "libvpx"
    int width;
    int height;
    int fps;
    std::int64_t bitRate;  // a ceiling for encoders that need one; 0: none
    std::vector<std::pair<const char*, const char*>> encoderOptions;
    std::vector<std::pair<const char*, const char*>> muxerOptions;
};

class VideoWriter {
public:
    explicit VideoWriter(VideoSettings settings);
    ~VideoWriter();
    VideoWriter(const VideoWriter&) = delete;
    VideoWriter& operator=(const VideoWriter&) = delete;

    // Each returns false after a failure; Error() then says what failed.
    bool Open(const std::filesystem::path& path);
    // One frame of width × height × 3 bytes, rows top down.
    bool Write(const std::vector<std::uint8_t>& rgb);
    // Drains the encoder and writes the container's index.
    bool Finish();

    const std::string& Error() const { return error_; }

private:
    bool OpenEncoder();
    bool Encode(const AVFrame* frame);
    bool Fail(const std::string& what, int code = 0);
    void Close();

    VideoSettings settings_;
    std::string error_;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVStream* stream_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* scaler_ = nullptr;
    std::int64_t nextPts_ = 0;
    bool headerWritten_ = false;
};

}  // namespace kitdemo
