#include "platform/audio/NullAudioDevice.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace platform {

NullAudioDevice::NullAudioDevice(int sampleRate, int channels, double keepSeconds)
    : rate_(sampleRate), channels_(channels) {
    assert(sampleRate > 0 && (channels == 1 || channels == 2) && keepSeconds > 0.0);
    const auto frames = static_cast<std::size_t>(keepSeconds * sampleRate);
    capacity_ = std::max<std::size_t>(frames, 1) * static_cast<std::size_t>(channels);
}

bool NullAudioDevice::IsDefault() const {
    return rate_ == kDefaultSampleRate && channels_ == kDefaultChannels &&
           capacity_ == NullAudioDevice().capacity_;
}

void NullAudioDevice::Submit(const float* interleaved, std::size_t frames) {
    submitted_ += frames;
    std::size_t count = frames * static_cast<std::size_t>(channels_);
    // Grow lazily: a headless run that never listens should not pay for the whole window.
    // Once it grows, it takes the whole window at once: growing by doubling would hold the old
    // and the new buffer together, half again the window's size, at each step.
    const std::size_t grow = std::min(count, capacity_ - ring_.size());
    if (grow > 0 && ring_.capacity() < capacity_) ring_.reserve(capacity_);
    ring_.insert(ring_.end(), interleaved, interleaved + grow);
    interleaved += grow;
    count -= grow;
    // Then overwrite the oldest samples, a run up to the end of the ring at a time.
    while (count > 0) {
        const std::size_t run = std::min(count, capacity_ - next_);
        std::copy(interleaved, interleaved + run,
                  ring_.begin() + static_cast<std::ptrdiff_t>(next_));
        interleaved += run;
        count -= run;
        next_ = (next_ + run) % capacity_;
    }
}

std::vector<float> NullAudioDevice::LastFrames(std::size_t frames) const {
    const std::size_t count = std::min(frames * static_cast<std::size_t>(channels_), ring_.size());
    std::vector<float> out(count);
    // The newest sample sits just before next_ (or at the back while the ring still grows).
    const std::size_t end = ring_.size() < capacity_ ? ring_.size() : next_ + ring_.size();
    for (std::size_t i = 0; i < count; ++i) out[i] = ring_[(end - count + i) % ring_.size()];
    return out;
}

std::size_t NullAudioDevice::FramesIn(double seconds) const {
    return static_cast<std::size_t>(std::max(0.0, seconds) * rate_ + 0.5);
}

float NullAudioDevice::Rms(double seconds) const {
    std::vector<float> window = LastFrames(FramesIn(seconds));
    if (window.empty()) return 0.0f;
    double sum = 0.0;
    for (float s : window) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(window.size())));
}

float NullAudioDevice::Peak(double seconds) const {
    float peak = 0.0f;
    for (float s : LastFrames(FramesIn(seconds))) peak = std::max(peak, std::abs(s));
    return peak;
}

void NullAudioDevice::Clear() {
    ring_.clear();
    next_ = 0;
    submitted_ = 0;
}

}  // namespace platform
