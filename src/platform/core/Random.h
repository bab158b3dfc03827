#pragma once
// The engine's global random generator, for game code that needs no generator of its own.
//
// Seeded from the clock at start-up; InitState makes it repeatable. Main thread only.

#include <cstdint>

namespace platform {

class Random {
public:
    // Restarts the sequence: the same seed gives the same draws on every platform.
    static void InitState(std::uint32_t seed);
    // Uniform in [min, maxExclusive); min when maxExclusive <= min.
    static int Range(int min, int maxExclusive);
    // Uniform in [min, maxInclusive], both ends included.
    static float Range(float min, float maxInclusive);
    // Uniform in [0, 1], both ends included.
    static float Value();
};

}  // namespace platform
