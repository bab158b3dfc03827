#include "platform/audio/AudioEngine.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/Ref.h"

namespace platform {
namespace {

struct EngineState {
    std::unique_ptr<AudioOutputDevice> device = std::make_unique<NullAudioDevice>();
    // Refs, not pointers: a source that somehow skipped unregistering reads as gone.
    std::vector<Ref<AudioSource>> sources;
    // Kept between frames so that its storage can be reused.
    std::vector<float> buffer;
    double carry = 0.0;  // device frames owed from earlier steps' fractions
};

// Never destroyed: sources destroyed with the world at exit still unregister here.
EngineState& State() {
    static auto* state = new EngineState;
    return *state;
}

// At 44100 Hz a step of 1/32 s is 1378.125 frames: 1378 are returned and 0.125 is carried, so from
// an empty carry the eighth such step returns 1379.
std::size_t FramesFor(EngineState& state, float unscaledDelta) {
    // A negative or non-finite step counts as 0; infinity would otherwise reach the integer cast,
    // where it has no defined result.
    const double step = std::isfinite(unscaledDelta) ? std::max(0.0f, unscaledDelta) : 0.0f;
    const double wanted = state.carry + step * state.device->SampleRate();
    const double whole = std::floor(wanted);
    state.carry = wanted - whole;
    return static_cast<std::size_t>(whole);
}

}  // namespace

void AudioEngine::SetDevice(std::unique_ptr<AudioOutputDevice> device) {
    EngineState& state = State();
    state.device = device ? std::move(device) : std::make_unique<NullAudioDevice>();
    state.carry = 0.0;
}

AudioOutputDevice& AudioEngine::Device() {
    return *State().device;
}

void AudioEngine::MixFrame(float unscaledDelta) {
    EngineState& state = State();
    const std::size_t frames = FramesFor(state, unscaledDelta);
    if (frames == 0) return;
    const int channels = state.device->Channels();
    const int rate = state.device->SampleRate();
    // The buffer is all zeros between frames (cleared after each mixed frame), so most frames,
    // the silent ones, need no clearing pass at all.
    state.buffer.resize(frames * static_cast<std::size_t>(channels), 0.0f);
    std::erase_if(state.sources, [](const Ref<AudioSource>& s) { return !s; });
    const AudioMixer& mixer = AudioMixer::Main();
    bool mixed = false;
    for (const Ref<AudioSource>& ref : state.sources) {
        AudioSource* source = ref.Get();
        if (AudioListener::pause && !source->ignoreListenerPause()) continue;
        if (!source->isPlaying()) continue;
        source->Mix(state.buffer, channels, rate, mixer.GroupGain(source->outputGroup()));
        mixed = true;
    }
    if (!mixed) {
        // Silence needs no clipping, and most headless frames are silent.
        state.device->SubmitSilence(state.buffer.data(), frames);
        return;
    }
    for (float& s : state.buffer) s = std::clamp(s, -1.0f, 1.0f);
    state.device->Submit(state.buffer.data(), frames);
    std::fill(state.buffer.begin(), state.buffer.end(), 0.0f);
}

std::size_t AudioEngine::SourceCount() {
    EngineState& state = State();
    std::erase_if(state.sources, [](const Ref<AudioSource>& s) { return !s; });
    return state.sources.size();
}

void AudioEngine::Reset() {
    EngineState& state = State();
    // The default device is emptied rather than replaced: its window is megabytes, and a
    // fresh one would grow it again page by page after every reset.
    auto* silent = dynamic_cast<NullAudioDevice*>(state.device.get());
    // The cast gives null for other kinds of device, which are replaced, as is a NullAudioDevice
    // that is not the default one.
    if (silent && silent->IsDefault())
        silent->Clear();
    else
        state.device = std::make_unique<NullAudioDevice>();
    state.sources.clear();
    state.carry = 0.0;
    AudioListener::pause = false;
    AudioMixer::ResetMain();
}

// Matching by id keeps a source registered twice to one entry in its first place; a second entry
// would mix it twice per frame.
void AudioEngine::Register(AudioSource& source) {
    auto& sources = State().sources;
    const ObjectId id = source.Id();
    if (std::none_of(sources.begin(), sources.end(), [&](auto& s) { return s.Id() == id; }))
        sources.emplace_back(&source);
}

void AudioEngine::Unregister(const AudioSource& source) {
    const ObjectId id = source.Id();
    std::erase_if(State().sources, [&](const Ref<AudioSource>& s) { return s.Id() == id; });
}

}  // namespace platform
