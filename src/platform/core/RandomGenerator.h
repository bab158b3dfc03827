#pragma once
// A small seeded random generator (PCG32, XSH-RR output) with its own state.
//
// Our own generator rather than the standard distributions, whose results differ between
// standard libraries: a seed gives the same sequence on every platform and compiler, which
// replays and tests rely on. Not for anything secret.

#include <cassert>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace platform {

class RandomGenerator {
public:
    explicit RandomGenerator(std::uint64_t seed) : RandomGenerator(seed, kDefaultStream) {}
    // Generators with one seed and different streams give unrelated sequences.
    RandomGenerator(std::uint64_t seed, std::uint64_t stream);

    // Every 32-bit value equally likely.
    std::uint32_t NextUInt();
    // Uniform in [0, bound), without the bias of a plain modulo; bound must be positive.
    std::uint32_t Below(std::uint32_t bound);

    // Uniform in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // Uniform in [min, maxInclusive], both ends included.
    float Range(float min, float maxInclusive);
    // Uniform in [0, 1], both ends included.
    float Value();

    // Fisher-Yates: every order equally likely.
    template <class T>
    void Shuffle(std::vector<T>& items);

private:
    static constexpr std::uint64_t kDefaultStream = 0xda3e39cb94b95bdbULL;

    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 0;
};

template <class T>
void RandomGenerator::Shuffle(std::vector<T>& items) {
    assert(items.size() <= std::numeric_limits<std::uint32_t>::max() &&
           "Shuffle takes at most 2^32 - 1 items");
    for (std::size_t i = items.size(); i > 1; --i) {
        std::size_t j = Below(static_cast<std::uint32_t>(i));
        using std::swap;  // also finds std::vector<bool>'s proxy swap
        swap(items[i - 1], items[j]);
    }
}

}  // namespace platform
