/*
 * Turns one component's play, pause and stop calls into samples. The main clip and the one-shots
 * share the volume and a single pause flag, while each keeps its own position in clip frames. Mix
 * adds them to a device buffer and retires those that have ended, so playback advances only there.
 * OnEnable registers the source with AudioEngine, and both OnDisable and the destructor unregister
 * it.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioEngine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

// Clip frames to advance per device frame: a 22050 Hz clip on a 44100 Hz device steps by 0.5.
double Step(const AudioClip& clip, int deviceRate) {
    return static_cast<double>(clip.frequency()) / static_cast<double>(deviceRate);
}

}  // namespace

AudioSource::~AudioSource() {
    AudioEngine::Unregister(*this);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    clip_ = std::move(clip);
    playing_ = false;
    position_ = 0.0;
    // The pause flag also holds the one-shots, so it is cleared here only when none are left to
    // stay frozen.
    if (oneShots_.empty()) paused_ = false;
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : volume_;
}

// Warns like the engines this imitates: a call that can make no sound is a content mistake.
bool AudioSource::CanPlay(const char* what) const {
    if (!isActiveAndEnabled()) {
        Log::Warning(std::string("audio: ") + what + " on '" + name() +
                     "' ignored: the source is disabled or its object inactive");
        return false;
    }
    return true;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    if (!clip_) {
        Log::Warning("audio: Play on '" + name() + "' has no clip to play");
        return;
    }
    // A paused clip still has playing_ set and restarts too; a stopped one keeps the position
    // SetTime gave it.
    if (playing_) position_ = 0.0;
    playing_ = true;
    paused_ = false;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    position_ = 0.0;
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!CanPlay("PlayOneShot")) return;
    if (!clip) {
        Log::Warning("audio: PlayOneShot on '" + name() + "' was given no clip");
        return;
    }
    if (oneShots_.size() >= kMaxOneShots) oneShots_.erase(oneShots_.begin());
    float scale = std::isfinite(volumeScale) ? std::clamp(volumeScale, 0.0f, 1.0f) : 1.0f;
    oneShots_.push_back({std::move(clip), 0.0, scale});
}

float AudioSource::time() const {
    return clip_ ? static_cast<float>(position_ / clip_->frequency()) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    if (!clip_ || !std::isfinite(seconds)) return;
    // A seek past the end lands on the last frame, because Mix treats a position of samples() as
    // finished.
    const double last = static_cast<double>(clip_->samples() - 1);
    position_ = std::clamp(static_cast<double>(seconds) * clip_->frequency(), 0.0, last);
}

void AudioSource::OnEnable() {
    AudioEngine::Register(*this);
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
    AudioEngine::Unregister(*this);
}

void AudioSource::Mix(std::span<float> out, int channels, int rate, float gain) {
    // Returning early leaves the positions untouched, so UnPause resumes where the sound left off.
    if (paused_) return;
    if (playing_) {
        position_ =
            clip_->MixInto(out, channels, position_, Step(*clip_, rate), volume_ * gain, loop_);
        if (position_ >= static_cast<double>(clip_->samples())) {
            playing_ = false;
            position_ = 0.0;
        }
    }
    for (Voice& v : oneShots_)
        v.position = v.clip->MixInto(out, channels, v.position, Step(*v.clip, rate),
                                     v.scale * volume_ * gain, false);
    std::erase_if(oneShots_, [](const Voice& v) {
        return v.position >= static_cast<double>(v.clip->samples());
    });
}

}  // namespace platform
