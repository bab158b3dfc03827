/*
 * Stores keyframes sorted by time, with no two at the same time, and reads values between them by
 * binary search. Every key enters through Insert, and Evaluate relies on the order it keeps.
 */
#include "platform/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace platform {

AnimationCurve::AnimationCurve(std::vector<Key> keys) {
    // The input may be unsorted; of two keys at one time the later in the list wins.
    for (const Key& key : keys) Insert(key);
}

AnimationCurve AnimationCurve::Linear(float startTime, float startValue, float endTime,
                                      float endValue) {
    AnimationCurve curve;
    curve.AddKey(startTime, startValue);
    curve.AddKey(endTime, endValue);
    return curve;
}

AnimationCurve AnimationCurve::Constant(float value) {
    AnimationCurve curve;
    curve.AddKey(0.0f, value, Interpolation::Constant);
    return curve;
}

void AnimationCurve::AddKey(float time, float value, Interpolation out) {
    Insert(Key{time, value, out});
}

void AnimationCurve::Insert(Key key) {
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Key& k, float t) { return k.time < t; });
    if (at != keys_.end() && at->time == key.time)
        *at = key;
    else
        keys_.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // A NaN time would fail every comparison below, so it is answered here with the first value.
    if (std::isnan(time) || time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The first key after `time`; the one before it starts the segment.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Key& k) { return t < k.time; });
    // The range checks above guarantee a key on both sides of `time`.
    const Key& a = *(next - 1);
    const Key& b = *next;
    if (a.out == Interpolation::Constant) return a.value;
    // Never divides by zero, as key times differ. Keys (1, 10) and (3, 20) at 1.5 give f = 0.25
    // and 12.5.
    const float f = (time - a.time) / (b.time - a.time);
    return a.value + (b.value - a.value) * f;
}

}  // namespace platform
