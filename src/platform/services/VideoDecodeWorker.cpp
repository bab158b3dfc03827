/*
 * Decodes a video on its own thread and passes frames to the caller through a small queue. The
 * worker thread opens the file, queues the first picture and then loops, sleeping while the queue
 * is full or the stream has ended. One mutex guards the queue, state, seek request and stop flag,
 * and one condition variable wakes both sides, hence notify_all throughout. The file itself is
 * touched by the worker thread alone, so a seek is left as a request that the loop picks up.
 */
#include "platform/services/VideoDecodeWorker.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "platform/io/BoundedFileReader.h"

namespace platform {
namespace {

std::mutex& RegistryMutex() {
    static std::mutex mutex;
    return mutex;
}

std::set<VideoDecodeWorker*>& Registry() {
    static std::set<VideoDecodeWorker*> workers;
    return workers;
}

}  // namespace

VideoDecodeWorker::VideoDecodeWorker(std::string path) : path_(std::move(path)) {
    {
        std::lock_guard lock(RegistryMutex());
        Registry().insert(this);
    }
    thread_ = std::thread([this] { Run(); });
}

// Leaves the registry before stopping, so StopAll can't reach a worker that is being destroyed.
VideoDecodeWorker::~VideoDecodeWorker() {
    {
        std::lock_guard lock(RegistryMutex());
        Registry().erase(this);
    }
    Stop();
}

// Holds the registry lock through every join. This can't deadlock because the decoding threads
// never take that lock.
void VideoDecodeWorker::StopAll() {
    std::lock_guard lock(RegistryMutex());
    for (VideoDecodeWorker* worker : Registry()) worker->Stop();
}

void VideoDecodeWorker::Stop() {
    {
        // Set under the mutex so the worker can't check the flag, miss the notification and then
        // sleep for good. The flag is read only between steps, so the join lasts as long as the
        // read or decode in progress.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

VideoDecodeWorker::State VideoDecodeWorker::state() const {
    std::lock_guard lock(mutex_);
    return state_;
}

std::string VideoDecodeWorker::Problem() const {
    std::lock_guard lock(mutex_);
    return problem_;
}

VideoDecodeWorker::Info VideoDecodeWorker::info() const {
    std::lock_guard lock(mutex_);
    return info_;
}

void VideoDecodeWorker::Seek(double seconds) {
    {
        std::lock_guard lock(mutex_);
        queue_.clear();
        seekTo_ = seconds;
        streamEnded_ = false;
        ++generation_;  // a frame being decoded now belongs to the old position
    }
    changed_.notify_all();
}

// The caller must hold mutex_. With frames at 0.00, 0.04 and 0.08 queued and a time of 0.05, the
// first is dropped, the second ends up in frame and the third stays. took is only ever set, so
// repeated calls add up to one answer.
void VideoDecodeWorker::PopDue(double time, VideoFrame& frame, bool& took) {
    bool popped = false;
    while (!queue_.empty() && queue_.front().time <= time) {
        frame = std::move(queue_.front());
        queue_.pop_front();
        popped = true;
    }
    if (popped) {
        took = true;
        changed_.notify_all();  // room in the queue
    }
}

bool VideoDecodeWorker::TakeDueFrame(double time, VideoFrame& frame,
                                     std::optional<std::chrono::milliseconds> wait) {
    std::unique_lock lock(mutex_);
    bool took = false;
    PopDue(time, frame, took);
    if (!wait) return took;
    const auto deadline = std::chrono::steady_clock::now() + *wait;
    // Taking due frames while waiting keeps the worker from stalling on a full queue.
    auto settled = [&] {
        PopDue(time, frame, took);
        if (stop_ || state_ == State::Failed) return true;
        // An empty queue proves nothing while the file is opening or a seek is waiting to be
        // picked up. Otherwise a frame left after PopDue is later than time, so nothing still to
        // come can be due.
        if (state_ == State::Opening || seekTo_) return false;
        return !queue_.empty() || streamEnded_;
    };
    changed_.wait_until(lock, deadline, settled);
    return took;
}

void VideoDecodeWorker::WaitUntilOpened(std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, wait, [&] { return stop_ || state_ != State::Opening; });
}

// Called only while opening; Open then returns null and the thread ends without entering the
// decode loop.
void VideoDecodeWorker::Fail(std::string problem) {
    {
        std::lock_guard lock(mutex_);
        state_ = State::Failed;
        problem_ = std::move(problem);
    }
    changed_.notify_all();
}

void VideoDecodeWorker::Run() {
    std::unique_ptr<VideoFile> file = Open();
    if (file) DecodeLoop(*file);
}

std::unique_ptr<VideoFile> VideoDecodeWorker::Open() {
    BoundedRead read = BoundedFileReader::Read(path_, VideoFile::kMaxFileBytes);
    switch (read.status) {
        case BoundedReadStatus::Read:
            break;
        case BoundedReadStatus::Missing:
            Fail("there is no file");
            return nullptr;
        case BoundedReadStatus::Unreadable:
            Fail("the file cannot be read: " + read.problem);
            return nullptr;
        case BoundedReadStatus::TooLarge:
            Fail("the file is too large");
            return nullptr;
    }
    std::vector<std::uint8_t> bytes(read.text.begin(), read.text.end());
    read.text = {};
    std::string problem;
    std::unique_ptr<VideoFile> file = VideoFile::Open(std::move(bytes), &problem);
    if (!file) {
        Fail(std::move(problem));
        return nullptr;
    }
    // Prepared means a picture came out, not only that the header looked right.
    VideoFrame first;
    VideoFile::Read result = file->NextFrame(first, &problem);
    if (result != VideoFile::Read::Frame) {
        Fail(result == VideoFile::Read::End ? "the video holds no picture" : problem);
        return nullptr;
    }
    {
        // Published under one lock, so whoever sees Ready also finds the sizes and duration filled
        // in.
        std::lock_guard lock(mutex_);
        info_ = {file->Width(), file->Height(), file->Duration(), first.time};
        queue_.push_back(std::move(first));
        state_ = State::Ready;
    }
    changed_.notify_all();
    return file;
}

void VideoDecodeWorker::DecodeLoop(VideoFile& file) {
    // After a seek, frames before the target are decoded but only the last of them is kept:
    // it is the picture at the target.
    bool seeking = false;
    double seekTarget = 0.0;
    std::optional<VideoFrame> held;
    VideoFrame frame;
    std::string problem;
    for (;;) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] {
            return stop_ || seekTo_ || (!streamEnded_ && queue_.size() < kQueuedFrames);
        });
        if (stop_) return;
        if (seekTo_) {
            seeking = true;
            seekTarget = *seekTo_;
            seekTo_.reset();
            held.reset();
            lock.unlock();
            if (!file.Seek(seekTarget, &problem)) {
                lock.lock();
                streamEnded_ = true;
                problem_ = problem;
            }
            continue;
        }
        // Decoding runs unlocked so the caller is never held up by it. The number noted here
        // reveals a Seek made in the meantime, whose cleared queue must not receive this frame.
        const std::uint64_t generation = generation_;
        lock.unlock();
        VideoFile::Read result = file.NextFrame(frame, &problem);
        lock.lock();
        if (generation != generation_) continue;  // a seek came in meanwhile
        // Seeking to 1.0 with frames at 0.96, 1.00 and 1.04 holds 0.96, replaces it with 1.00,
        // then queues 1.00 and 1.04 together. If the stream ends first, the held frame is still
        // queued, so a seek past the end shows the last picture decoded.
        if (result == VideoFile::Read::Frame && seeking && frame.time <= seekTarget) {
            held = std::move(frame);
            frame = {};
            continue;
        }
        if (held) queue_.push_back(std::move(*held));
        held.reset();
        seeking = false;
        if (result == VideoFile::Read::Frame) {
            queue_.push_back(std::move(frame));
            frame = {};
        } else {
            // A decoding failure here ends the stream but leaves the state Ready, so frames
            // already queued can still be taken; only Problem() tells it from a normal end.
            streamEnded_ = true;
            if (result == VideoFile::Read::Failed) problem_ = problem;
        }
        lock.unlock();
        changed_.notify_all();
    }
}

}  // namespace platform
