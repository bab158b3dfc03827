#pragma once
// Decodes one video file on a thread of its own, a few frames ahead of where it is shown.
//
// The worker opens the file (reading, the container checks, the first picture), says whether
// that worked, then fills a small bounded queue and sleeps while it is full, so a video costs
// a handful of frames of memory however long it is. The main thread takes the frames that are
// due and may ask for a seek, which throws away what was decoded ahead. Nothing here logs: the
// player reports outcomes on the main thread.
//
// Engine::Reset stops every worker (StopAll); a stopped worker keeps what it had decoded.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/services/VideoFile.h"

namespace platform {

class VideoDecodeWorker {
public:
    enum class State { Opening, Ready, Failed };
    struct Info {
        int width = 0;
        int height = 0;
        double duration = 0.0;
        double firstFrameTime = 0.0;
    };
    static constexpr std::size_t kQueuedFrames = 4;

    explicit VideoDecodeWorker(std::string path);
    ~VideoDecodeWorker();
    VideoDecodeWorker(const VideoDecodeWorker&) = delete;
    VideoDecodeWorker& operator=(const VideoDecodeWorker&) = delete;

    State state() const;
    // Why opening or decoding failed; empty while all is well.
    std::string Problem() const;
    Info info() const;

    // Moves the latest frame due by `time` into `frame`, dropping any earlier ones; false when
    // none is due. With `wait`, first waits (at most that long) until the frame after `time`
    // is decoded or the stream has ended, so a headless run shows the same frames every time.
    bool TakeDueFrame(double time, VideoFrame& frame,
                      std::optional<std::chrono::milliseconds> wait = std::nullopt);
    // Blocks until the file is open or has failed, at most `wait`.
    void WaitUntilOpened(std::chrono::milliseconds wait);
    void Seek(double seconds);
    // Stops the thread and joins it; harmless when already stopped.
    void Stop();

    static void StopAll();

private:
    void Run();
    std::unique_ptr<VideoFile> Open();
    void DecodeLoop(VideoFile& file);
    void Fail(std::string problem);
    void PopDue(double time, VideoFrame& frame, bool& took);

    std::string path_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<VideoFrame> queue_;
    State state_ = State::Opening;
    std::string problem_;
    Info info_;
    bool stop_ = false;
    bool streamEnded_ = false;
    std::optional<double> seekTo_;
    std::uint64_t generation_ = 0;
    std::thread thread_;  // last: it starts once everything above exists
};

}  // namespace platform
