/*
 * Plays a video by keeping a clock on the main thread and taking pictures from a decode worker.
 * Prepare starts the worker, later Updates poll it through CheckPrepared until it is ready, and
 * from then on each Update moves time_ and shows the picture due. The presence of worker_,
 * together with prepared_ and failed_, decides what a call may do; Stop clears all three.
 */
#include "platform/services/VideoPlayer.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Texture.h"
#include "platform/services/VideoDecodeWorker.h"

namespace platform {
namespace {

// Long enough for any file within the caps on a loaded machine, short enough that a stuck
// decoder cannot freeze a headless run for good.
constexpr std::chrono::milliseconds kLockstepWait{10000};

std::optional<std::string> LocalPath(const std::string& url) {
    constexpr std::string_view kFileScheme = "file://";
    if (url.starts_with(kFileScheme)) return url.substr(kFileScheme.size());
    if (url.find("://") != std::string::npos) return std::nullopt;
    return url;
}

}  // namespace

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

// Only meaningful once a url has been tried; before that preparedUrl_ says nothing.
bool VideoPlayer::SourceChanged() const {
    return (worker_ || failed_) && url != preparedUrl_;
}

void VideoPlayer::Prepare() {
    // Stop also clears failed_, so a new url gets a fresh try, while a refused one stays refused
    // until Stop is called.
    if (SourceChanged()) Stop();
    if (worker_ || failed_) return;  // preparing, prepared, or already refused
    if (source != VideoSource::Url) {
        Fail("there is no clip to play; set the source to Url and give a path");
        return;
    }
    std::optional<std::string> path = LocalPath(url);
    if (!path || path->empty()) {
        Fail(path ? "no path is set" : "only local files are played");
        return;
    }
    StartWorker(*path);
}

void VideoPlayer::StartWorker(const std::string& path) {
    preparedUrl_ = url;
    problemReported_ = false;
    worker_ = std::make_unique<VideoDecodeWorker>(path);
}

void VideoPlayer::Play() {
    Prepare();
    if (failed_) return;
    // A finished video rests at length_, so playing it again has to rewind first.
    if (prepared_ && time_ >= length_) SetTime(0.0);
    // May be set before the worker is ready; the clock still waits for prepared_.
    playing_ = true;
}

void VideoPlayer::Pause() {
    playing_ = false;
}

void VideoPlayer::Stop() {
    worker_.reset();  // joins the thread
    prepared_ = false;
    playing_ = false;
    failed_ = false;
    time_ = 0.0;
    length_ = 0.0;
}

void VideoPlayer::SetTime(double seconds) {
    if (!prepared_) return;
    time_ = std::clamp(seconds, 0.0, length_);
    worker_->Seek(time_);
}

void VideoPlayer::ReleaseTargetTexture() {
    if (target_) target_->ReplacePixels(0, 0, {});
}

void VideoPlayer::OnDestroy() {
    worker_.reset();
}

// Remembers the refused url, so that Prepare does not retry it and SourceChanged notices a new
// one.
void VideoPlayer::Fail(const std::string& reason) {
    worker_.reset();
    failed_ = true;
    playing_ = false;
    preparedUrl_ = url;
    Log::Warning("Video player: '" + url + "' cannot be prepared: " + reason);
    errorReceived.Invoke(*this, reason);
}

void VideoPlayer::Update() {
    if (!worker_) return;
    if (!prepared_) {
        CheckPrepared();
        return;  // playback counts from the frame after the prepared one
    }
    ReportDecodeProblem();
    // Capped so the end is met exactly: 9.99 s plus 0.03 s in a 10 s video gives 10.0.
    if (playing_) time_ = std::min(time_ + static_cast<double>(Time::DeltaTime()), length_);
    // Paused too: a picture that was late, or one after a seek, still comes.
    ShowDueFrame(time_);
    if (playing_ && time_ >= length_) ReachEnd();
}

void VideoPlayer::CheckPrepared() {
    // If the wait runs out the state is still Opening, and the next Update tries again.
    if (lockstep_) worker_->WaitUntilOpened(kLockstepWait);
    switch (worker_->state()) {
        case VideoDecodeWorker::State::Opening:
            return;
        case VideoDecodeWorker::State::Failed:
            Fail(worker_->Problem());
            return;
        case VideoDecodeWorker::State::Ready:
            break;
    }
    VideoDecodeWorker::Info info = worker_->info();
    width_ = info.width;
    height_ = info.height;
    length_ = info.duration;
    time_ = 0.0;
    prepared_ = true;
    // The first picture shows from the start, even when its stamp is a little past zero.
    ShowDueFrame(info.firstFrameTime);
    prepareCompleted.Invoke(*this);
}

void VideoPlayer::ShowDueFrame(double position) {
    VideoFrame frame;
    auto wait = lockstep_ ? std::optional(kLockstepWait) : std::nullopt;
    // With no picture due, the target keeps the one it has.
    if (!worker_->TakeDueFrame(position, frame, wait)) return;
    if (!target_) target_ = std::make_shared<Texture>(0, 0, std::vector<std::uint8_t>{});
    target_->ReplacePixels(width_, height_, std::move(frame.rgba));
}

// Raised once per worker, as StartWorker clears the flag. Playback is not stopped here, so time_
// still runs on to the end.
void VideoPlayer::ReportDecodeProblem() {
    if (problemReported_) return;
    std::string problem = worker_->Problem();
    if (problem.empty()) return;
    problemReported_ = true;
    Log::Warning("Video player: '" + url + "' stopped decoding: " + problem);
    errorReceived.Invoke(*this, problem);
}

void VideoPlayer::ReachEnd() {
    if (isLooping) {
        time_ = 0.0;
        worker_->Seek(0.0);
    } else {
        playing_ = false;
    }
    // Comes last, so handlers see the rewound or stopped state.
    loopPointReached.Invoke(*this);
}

}  // namespace platform
