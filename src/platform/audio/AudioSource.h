#pragma once
// A component that plays clips through a mixer group.
//
// A source plays one main clip (Play, Stop, Pause, UnPause, optionally looping) and any number
// of overlapping one-shots (PlayOneShot: never loop, stopped by Stop, paused by Pause). It is
// heard only while it is enabled on an active object: disabling it, deactivating its object
// or destroying it stops its sound at once. With playOnAwake set, the main clip starts each
// time the source becomes active and enabled, which for objects made in a scene builder or a
// template is when the finished scene or copy wakes.
//
// Playback moves with the audio clock (unscaled frame time), not with the time scale.

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace platform {

class AudioSource final : public Component {
public:
    // The oldest one-shot is cut when a source would hold more, bounding the mixing cost of a
    // button mashed every frame.
    static constexpr std::size_t kMaxOneShots = 16;

    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A new clip stops the old one's main playback (its one-shots play on).
    void SetClip(std::shared_ptr<AudioClip> clip);
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float volume() const { return volume_; }
    // Clamped to 0..1.
    void SetVolume(float volume);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
    bool ignoreListenerPause() const { return ignoreListenerPause_; }
    void SetIgnoreListenerPause(bool ignore) { ignoreListenerPause_ = ignore; }
    // A mixer group name ("Music", "SFX"); empty means Master.
    const std::string& outputGroup() const { return outputGroup_; }
    void SetOutputGroup(std::string group) { outputGroup_ = std::move(group); }

    // From the start if the main clip is playing or paused; from time() when stopped.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

    // Something audible is under way: the main clip or a one-shot, and not paused.
    bool isPlaying() const { return !paused_ && (playing_ || !oneShots_.empty()); }
    // The main clip's position in seconds; it returns to 0 when the clip ends or is stopped.
    float time() const;
    // Clamped into the clip; ignored without a clip.
    void SetTime(float seconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioEngine;

    struct Voice {
        std::shared_ptr<AudioClip> clip;
        double position;  // in clip frames
        float scale;
    };

    bool CanPlay(const char* what) const;
    // Adds this source's sound for out.size() / channels device frames and advances it.
    void Mix(std::span<float> out, int channels, int rate, float gain);

    std::shared_ptr<AudioClip> clip_;
    std::vector<Voice> oneShots_;
    std::string outputGroup_;
    double position_ = 0.0;  // main clip, in clip frames
    float volume_ = 1.0f;
    bool loop_ = false;
    bool playOnAwake_ = false;
    bool ignoreListenerPause_ = false;
    bool playing_ = false;
    bool paused_ = false;
};

}  // namespace platform
