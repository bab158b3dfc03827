#include "platform/core/RandomGenerator.h"

#include <algorithm>

namespace platform {

RandomGenerator::RandomGenerator(std::uint64_t seed, std::uint64_t stream)
    : increment_((stream << 1u) | 1u) {
    // The reference seeding, so the sequence matches published PCG32 outputs.
    NextUInt();
    state_ += seed;
    NextUInt();
}

std::uint32_t RandomGenerator::NextUInt() {
    std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rotation = static_cast<std::uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((0u - rotation) & 31u));
}

std::uint32_t RandomGenerator::Below(std::uint32_t bound) {
    assert(bound > 0 && "Below needs a positive bound");
    // Lemire's multiply-and-reject: the high half of value * bound is uniform once the few
    // low halves that would over-represent some results are rejected.
    std::uint64_t product = std::uint64_t{NextUInt()} * bound;
    auto low = static_cast<std::uint32_t>(product);
    if (low < bound) {
        std::uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            product = std::uint64_t{NextUInt()} * bound;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32u);
}

int RandomGenerator::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // In 64 bits: the span of the whole int range does not fit in an int.
    auto span = static_cast<std::uint32_t>(std::int64_t{maxExclusive} - min);
    return static_cast<int>(min + std::int64_t{Below(span)});
}

float RandomGenerator::Range(float min, float maxInclusive) {
    float t = Value();
    if (t >= 1.0f) return maxInclusive;
    // Two statements so no compiler fuses them into one multiply-add, which would round
    // differently on machines that have one.
    float offset = (maxInclusive - min) * t;
    float result = min + offset;
    return std::clamp(result, std::min(min, maxInclusive), std::max(min, maxInclusive));
}

float RandomGenerator::Value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 reaches 1 itself.
    constexpr float kTop = 16777215.0f;
    return static_cast<float>(NextUInt() >> 8u) / kTop;
}

}  // namespace platform
