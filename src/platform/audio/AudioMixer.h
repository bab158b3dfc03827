#pragma once
// Mixer groups and the float parameters the game turns.
//
// Groups form a tree under "Master"; a source's output group sets which gains it passes
// through: "Music" and "SFX" both feed "Master". Each group has one exposed volume parameter
// ("MasterVolume", "MusicVolume", "SFXVolume"), a linear gain clamped to 0..1, so a settings
// slider maps straight onto it. The game uses one mixer, Main(); tests reset it.
//
// Main thread only.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class AudioMixer {
public:
    static AudioMixer& Main();
    // Back to the default groups at full volume.
    static void ResetMain();

    AudioMixer();

    // False (and nothing changes) for an unknown name or a value that is not a number.
    bool SetFloat(std::string_view name, float value);
    bool GetFloat(std::string_view name, float& value) const;

    bool HasGroup(std::string_view group) const { return Find(group) != nullptr; }
    // The product of the group's gain and its ancestors'. An empty name is Master; an unknown
    // group is heard through Master with one warning per name, so a typo is audible and
    // reported rather than silent.
    float GroupGain(std::string_view group) const;

private:
    struct Group {
        std::string name;
        std::string parameter;
        int parent;  // index, -1 for Master
        float gain;
    };

    const Group* Find(std::string_view group) const;
    Group* FindParameter(std::string_view name);
    const Group* FindParameter(std::string_view name) const;

    std::vector<Group> groups_;
    mutable std::vector<std::string> reported_;
};

}  // namespace platform
