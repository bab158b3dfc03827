#pragma once
// A float over time, given by keyframes.
//
// Each key says how the value leaves it: linearly towards the next key, or held constant
// until the next key (steps, on/off switches). Outside the keys the curve holds its first
// and last values, so a clip sampled past its end keeps its final pose.

#include <vector>

namespace platform {

class AnimationCurve {
public:
    enum class Interpolation { Linear, Constant };

    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        Interpolation out = Interpolation::Linear;  // towards the next key
    };

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Key> keys);

    // From one value to another over a duration.
    static AnimationCurve Linear(float startTime, float startValue, float endTime, float endValue);
    // One value for all time.
    static AnimationCurve Constant(float value);

    // Keeps the keys in time order; a key at the time of an existing one replaces it.
    void AddKey(float time, float value, Interpolation out = Interpolation::Linear);
    const std::vector<Key>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }
    // Time of the last key (0 without keys).
    float EndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

    // 0 for a curve without keys.
    float Evaluate(float time) const;

private:
    void Insert(Key key);
    std::vector<Key> keys_;
};

}  // namespace platform
