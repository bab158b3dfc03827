/*
 * Forwards static draws to one shared generator, built on first use, so each draw advances the
 * sequence for every caller.
 */
#include "platform/core/Random.h"

#include <chrono>

#include "platform/core/RandomGenerator.h"

namespace platform {
namespace {

std::uint64_t ClockSeed() {
    auto wall =
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    auto steady =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // The steady clock separates two runs started within one tick of the wall clock.
    return wall ^ (steady * 0x9e3779b97f4a7c15ULL);
}

RandomGenerator& Global() {
    static RandomGenerator generator(ClockSeed());
    return generator;
}

}  // namespace

void Random::InitState(std::uint32_t seed) {
    // Replaces the whole generator state, so earlier draws have no effect on what follows.
    Global() = RandomGenerator(seed);
}
// Argument types pick the overload: Range(1, 2) can only give 1, while Range(1.0f, 2.0f) can reach
// 2.
int Random::Range(int min, int maxExclusive) {
    return Global().Range(min, maxExclusive);
}
float Random::Range(float min, float maxInclusive) {
    return Global().Range(min, maxInclusive);
}
float Random::Value() {
    return Global().Value();
}

}  // namespace platform
