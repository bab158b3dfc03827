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
    FlushSilence();
    Write(interleaved, frames * static_cast<std::size_t>(channels_));
}

void NullAudioDevice::SubmitSilence(const float*, std::size_t frames) {
    submitted_ += frames;
    // More silence than the window holds hides everything before it, so the count stops there.
    silence_ = std::min(capacity_, silence_ + frames * static_cast<std::size_t>(channels_));
}

void NullAudioDevice::FlushSilence() {
    const std::size_t count = silence_;
    silence_ = 0;
    Write(nullptr, count);
}

void NullAudioDevice::Write(const float* from, std::size_t count) {
    auto put = [from](std::vector<float>::iterator at, std::size_t offset, std::size_t n) {
        if (from)
            std::copy(from + offset, from + offset + n, at);
        else
            std::fill_n(at, n, 0.0f);
    };
    // Grow lazily: a headless run that never listens should not pay for the whole window.
    // Once it grows, it takes the whole window at once: growing by doubling would hold the old
    // and the new buffer together, half again the window's size, at each step.
    const std::size_t grow = std::min(count, capacity_ - ring_.size());
    if (grow > 0 && ring_.capacity() < capacity_) ring_.reserve(capacity_);
    const std::size_t grown = ring_.size();
    ring_.resize(grown + grow);
    put(ring_.begin() + static_cast<std::ptrdiff_t>(grown), 0, grow);
    std::size_t done = grow;
    // Then overwrite the oldest samples, a run up to the end of the ring at a time.
    while (done < count) {
        const std::size_t run = std::min(count - done, capacity_ - next_);
        put(ring_.begin() + static_cast<std::ptrdiff_t>(next_), done, run);
        done += run;
        next_ = (next_ + run) % capacity_;
    }
}

std::vector<float> NullAudioDevice::LastFrames(std::size_t frames) const {
    const std::size_t kept = std::min(capacity_, ring_.size() + silence_);
    const std::size_t count = std::min(frames * static_cast<std::size_t>(channels_), kept);
    // The newest samples are the pending silence, already zero here; the rest come from the
    // ring, whose newest sample sits just before next_ (or at the back while it still grows).
    std::vector<float> out(count, 0.0f);
    const std::size_t fromRing = count - std::min(count, silence_);
    const std::size_t end = ring_.size() < capacity_ ? ring_.size() : next_ + ring_.size();
    for (std::size_t i = 0; i < fromRing; ++i) out[i] = ring_[(end - fromRing + i) % ring_.size()];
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
    silence_ = 0;
    submitted_ = 0;
}

}  // namespace platform
