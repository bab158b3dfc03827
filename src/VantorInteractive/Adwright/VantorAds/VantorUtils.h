#pragma once
// Small helpers of the cross-promotion: the seeded shuffle that orders the ad rotation, and the
// made-up store rating every view but the video view shows under its stars.
//
// Shuffle runs on the engine's own generator rather than std::shuffle, whose orders differ
// between standard libraries: one seed gives one rotation on every build.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/core/RandomGenerator.h"

namespace VantorInteractive::VantorAds {

class VantorUtils {
public:
    static constexpr float kRatingFillMin = 0.85f;
    static constexpr float kRatingFillMax = 0.95f;
    static constexpr int kRatingCountMin = 1000;
    static constexpr int kRatingCountEnd = 100000;  // exclusive

    // A fresh generator per call: for i from the front, swaps item i with one drawn from
    // [i, count). Any list with size() and operator[].
    template <class List>
    static void Shuffle(List& list, std::int32_t seed) {
        platform::RandomGenerator random(
            static_cast<std::uint64_t>(static_cast<std::int64_t>(seed)));
        const int count = static_cast<int>(list.size());
        for (int i = 0; i < count; ++i) Swap(list, i, random.Range(i, count));
    }

    template <class List>
    static void Swap(List& list, std::int32_t i, std::int32_t j) {
        using std::swap;
        swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
    }

    // Uniform in [0.85, 0.95], both ends included, from the engine's global generator.
    static float GetAppRatingFill();
    // "(45.3K)"-style text for a count drawn from [1000, 100000) by the global generator.
    static std::string GetAppRatingValue();
    // The text for one count: thousands with one decimal, cut rather than rounded.
    static std::string FormatRatingValue(std::int32_t count);
};

}  // namespace VantorInteractive::VantorAds
