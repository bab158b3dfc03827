#pragma once
// Where mixed sound goes: a sound card, or a buffer that tests read.
//
// The engine mixes on the main thread once per frame and pushes that frame's samples with
// Submit (a push model). A device that plays on a thread of its own (a sound card callback)
// keeps a queue between the two, guarded on its side: the main thread only ever calls Submit,
// so the mixer and every source stay single-threaded. The price is one frame of latency plus
// whatever the device keeps queued, which is what lets headless runs stay deterministic.

#include <cstddef>

namespace platform {

class AudioOutputDevice {
public:
    virtual ~AudioOutputDevice() = default;

    // Fixed for the device's lifetime. Channels are 1 (mono) or 2 (stereo, left first).
    virtual int SampleRate() const = 0;
    virtual int Channels() const = 0;

    // `frames` frames of Channels() interleaved samples each, in -1..1. Main thread.
    virtual void Submit(const float* interleaved, std::size_t frames) = 0;
    // The same for a frame in which nothing played: `zeros` holds that many silent frames, so
    // a device with nothing better to do can pass it on, and one that keeps a record can note
    // the silence without copying it.
    virtual void SubmitSilence(const float* zeros, std::size_t frames) { Submit(zeros, frames); }
};

}  // namespace platform
