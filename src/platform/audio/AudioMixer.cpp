/*
 * Holds a table of gains and multiplies them along a group's chain of parents. Parameters and
 * groups are two names for the same rows, so what SetFloat stores is what the next GroupGain uses.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace platform {

AudioMixer& AudioMixer::Main() {
    static AudioMixer mixer;
    return mixer;
}

void AudioMixer::ResetMain() {
    // Also empties the list of reported names, so an unknown group is warned about again.
    Main() = AudioMixer();
}

// Master must stay at index 0: the other rows name it as parent by that index, and GroupGain falls
// back on it.
AudioMixer::AudioMixer()
    : groups_{{"Master", "MasterVolume", -1, 1.0f},
              {"Music", "MusicVolume", 0, 1.0f},
              {"SFX", "SFXVolume", 0, 1.0f}} {}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    Group* group = FindParameter(name);
    // Infinity is refused along with NaN, not clamped to an end of the range.
    if (!group || !std::isfinite(value)) return false;
    group->gain = std::clamp(value, 0.0f, 1.0f);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    const Group* group = FindParameter(name);
    if (!group) return false;
    value = group->gain;
    return true;
}

float AudioMixer::GroupGain(std::string_view name) const {
    const Group* group = Find(name);
    if (!group) {
        if (!name.empty() &&
            std::find(reported_.begin(), reported_.end(), name) == reported_.end()) {
            reported_.emplace_back(name);
            Log::Warning("audio: no mixer group \"" + std::string(name) +
                         "\"; playing through Master");
        }
        group = &groups_[0];
    }
    float gain = 1.0f;
    // Multiplies up to the row whose parent is -1: Music at 0.5 under Master at 0.8 gives 0.4.
    for (; group;
         group = group->parent < 0 ? nullptr : &groups_[static_cast<std::size_t>(group->parent)])
        gain *= group->gain;
    return gain;
}

const AudioMixer::Group* AudioMixer::Find(std::string_view name) const {
    for (const Group& g : groups_)
        if (g.name == name) return &g;
    return nullptr;
}

AudioMixer::Group* AudioMixer::FindParameter(std::string_view name) {
    for (Group& g : groups_)
        if (g.parameter == name) return &g;
    return nullptr;
}

const AudioMixer::Group* AudioMixer::FindParameter(std::string_view name) const {
    return const_cast<AudioMixer*>(this)->FindParameter(name);
}

}  // namespace platform
