#pragma once
// A world with a fresh audio engine, and clips whose level is known exactly.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioDevice.h"
#include "support/WorldFixture.h"

namespace platform::test {

class AudioTest : public WorldTest {
protected:
    static constexpr int kRate = 44100;
    // One 60 Hz frame at 44.1 kHz is exactly 735 device frames.
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    static NullAudioDevice& Output() {
        return dynamic_cast<NullAudioDevice&>(AudioEngine::Device());
    }

    // A 441 Hz square wave of +-amplitude: its RMS over any window is the amplitude itself.
    static std::shared_ptr<AudioClip> Square(float seconds, float amplitude = 0.5f,
                                             int rate = kRate) {
        auto frames = static_cast<std::size_t>(std::lround(seconds * static_cast<float>(rate)));
        std::vector<float> samples(frames);
        const std::size_t half = static_cast<std::size_t>(rate) / 882;
        for (std::size_t i = 0; i < frames; ++i)
            samples[i] = (i / half) % 2 == 0 ? amplitude : -amplitude;
        return AudioClip::FromSamples("Square", std::move(samples), 1, rate);
    }

    static AudioSource* MakeSource(std::shared_ptr<AudioClip> clip, std::string group = "",
                                   std::string name = "Speaker") {
        auto* source = GameObject::Create(std::move(name))->AddComponent<AudioSource>();
        source->SetClip(std::move(clip));
        source->SetOutputGroup(std::move(group));
        return source;
    }

    // Stereo frames of the recent output that are not silent.
    static std::size_t AudibleFrames(std::size_t window) {
        std::vector<float> recent = Output().LastFrames(window);
        std::size_t audible = 0;
        for (std::size_t i = 0; i + 1 < recent.size(); i += 2)
            if (recent[i] != 0.0f || recent[i + 1] != 0.0f) ++audible;
        return audible;
    }

    // The level of the last `frames` engine frames.
    static float RecentRms(int frames = 3) { return Output().Rms(frames * kFrameSeconds); }
};

}  // namespace platform::test
