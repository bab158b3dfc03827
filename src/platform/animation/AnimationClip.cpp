/*
 * Builds a clip by appending tracks in call order and inserting events in time order; both adders
 * return the clip so calls can be chained.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace platform {

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(length), loop_(loop) {
    assert(std::isfinite(length) && length >= 0.0f && "a clip's length is a duration");
    // Still applies where asserts are compiled out: a negative, infinite or NaN length becomes 0.
    if (!(length_ >= 0.0f) || !std::isfinite(length_)) length_ = 0.0f;
}

AnimationClip& AnimationClip::AddTrack(std::string path, PropertyBinding binding,
                                       AnimationCurve curve) {
    tracks_.push_back(Track{std::move(path), std::move(binding), std::move(curve)});
    return *this;
}

AnimationClip& AnimationClip::AddEvent(AnimationEvent event) {
    assert(event.time() >= 0.0f && event.time() <= length_ && "an event lies within its clip");
    // Finds the first later event: a new one at 0.5 among 0.2, 0.5, 0.9 goes before 0.9.
    auto at = std::upper_bound(events_.begin(), events_.end(), event.time(),
                               [](float t, const AnimationEvent& e) { return t < e.time(); });
    events_.insert(at, std::move(event));
    return *this;
}

}  // namespace platform
