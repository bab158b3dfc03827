#pragma once
// A named piece of animation: tracks of curves driving properties, and events at moments.
//
// A track names its target by a path relative to the animated object ("" for the object
// itself, "Panel/Overlay" for a grandchild, as Transform::Find reads it), so one clip can be
// shared by every copy of a template. Clips are built in code and shared, read-only, by the
// states that play them.

#include <string>
#include <vector>

#include "platform/animation/AnimationCurve.h"
#include "platform/animation/AnimationEvent.h"
#include "platform/animation/PropertyBinding.h"

namespace platform {

class AnimationClip {
public:
    struct Track {
        std::string path;
        PropertyBinding binding;
        AnimationCurve curve;
    };

    AnimationClip(std::string name, float length, bool loop = false);

    const std::string& name() const { return name_; }
    // Seconds; a clip of length 0 is a pose, applied once.
    float length() const { return length_; }
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    AnimationClip& AddTrack(std::string path, PropertyBinding binding, AnimationCurve curve);
    // Events at the same moment fire in the order they were added.
    AnimationClip& AddEvent(AnimationEvent event);

    const std::vector<Track>& tracks() const { return tracks_; }
    const std::vector<AnimationEvent>& events() const { return events_; }

private:
    std::string name_;
    float length_;
    bool loop_;
    std::vector<Track> tracks_;
    std::vector<AnimationEvent> events_;  // by time
};

}  // namespace platform
