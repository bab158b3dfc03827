#pragma once
// Mixes every playing source into the output device, once per frame.
//
// MixFrame runs in the frame function right after rendering, with the frame's unscaled step:
// sound follows real time (virtual when headless), so music keeps its pace when gameplay is
// slowed or stopped by the time scale. The step becomes a whole number of device frames, the
// fraction carried to the next frame, so playback never drifts from the clock. Each source is
// heard at its volume times its output group's gain (which includes Master), summed in the
// order the sources were enabled and clamped to -1..1.
//
// The default device is a NullAudioDevice, so headless runs and tests mix exactly as a window
// does and can read the result. Main thread only.

#include <cstddef>
#include <memory>

#include "platform/audio/AudioOutputDevice.h"

namespace platform {

class AudioSource;

class AudioEngine {
public:
    // Null puts back a fresh NullAudioDevice.
    static void SetDevice(std::unique_ptr<AudioOutputDevice> device);
    static AudioOutputDevice& Device();

    static void MixFrame(float unscaledDelta);

    // Sources currently enabled on active objects (playing or not).
    static std::size_t SourceCount();

    // For tests, together with a world reset: a fresh null device, no sources, the main mixer
    // at its defaults and the listener unpaused.
    static void Reset();

private:
    friend class AudioSource;
    static void Register(AudioSource& source);
    static void Unregister(const AudioSource& source);
};

}  // namespace platform
