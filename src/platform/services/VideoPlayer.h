#pragma once
// Plays a local video file into a texture, as a component on an object.
//
// Set `source` to Url and `url` to the file's path, then Prepare (or Play, which prepares
// first). Decoding runs on a worker thread (VideoDecodeWorker) a few frames ahead; each
// Update advances the position by the frame's scaled time and puts the frame that is due into
// the render target, so a paused game (time scale near 0) crawls with it. `prepareCompleted`
// comes from the Update in which the first picture is ready; `loopPointReached` once the
// position reaches the end (then looping starts over, otherwise playback stops and Play
// starts again from the beginning). A file that cannot be prepared raises no prepared event:
// it raises `errorReceived` and says why in the log.
//
// Lockstep: in a window the frame never waits for the decoder (a late frame is shown when it
// arrives). Headless runs and tests turn lockstep on, and then each Update waits for the
// picture due at the new position, so a run on the virtual clock shows the same frames and
// raises the events in the same frames every time. The wait is bounded.

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace platform {

class Texture;
class VideoDecodeWorker;

enum class VideoSource { VideoClip, Url };

class VideoPlayer : public Component {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    // There are no clips built into the game: videos come from files, through Url.
    VideoSource source = VideoSource::VideoClip;
    // A local path (a "file://" prefix is accepted); nothing is fetched from the network.
    std::string url;
    bool isLooping = false;

    Event<VideoPlayer&> prepareCompleted;
    Event<VideoPlayer&> loopPointReached;
    Event<VideoPlayer&, const std::string&> errorReceived;

    void Prepare();
    // Prepares first when needed; after the end, starts again from the beginning.
    void Play();
    void Pause();
    // Ends decoding and forgets the file; the target keeps its last picture.
    void Stop();

    bool isPrepared() const { return prepared_; }
    bool isPlaying() const { return playing_; }
    // Seconds; 0 until prepared.
    double length() const { return length_; }
    double time() const { return time_; }
    // Moves the position (clamped to the video); the picture there shows from the next Update.
    void SetTime(double seconds);

    // What the frames are drawn into, for a RawImage to show. Made at the video's size when
    // none was given; a texture given here is resized to the video.
    const std::shared_ptr<Texture>& targetTexture() const { return target_; }
    void SetTargetTexture(std::shared_ptr<Texture> texture) { target_ = std::move(texture); }
    // Frees the target's pixels: a view showing it shows nothing until a frame comes again.
    void ReleaseTargetTexture();

    void Update() override;
    void OnDestroy() override;

    static void SetLockstep(bool on) { lockstep_ = on; }
    static bool Lockstep() { return lockstep_; }

private:
    void StartWorker(const std::string& path);
    void CheckPrepared();
    void Fail(const std::string& reason);
    void ShowDueFrame(double position);
    void ReportDecodeProblem();
    void ReachEnd();
    bool SourceChanged() const;

    std::unique_ptr<VideoDecodeWorker> worker_;
    std::shared_ptr<Texture> target_;
    std::string preparedUrl_;
    double length_ = 0.0;
    double time_ = 0.0;
    int width_ = 0;
    int height_ = 0;
    bool prepared_ = false;
    bool playing_ = false;
    bool failed_ = false;
    bool problemReported_ = false;

    static inline bool lockstep_ = false;
};

}  // namespace platform
