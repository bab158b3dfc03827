#pragma once
// SHA-256 (FIPS 180-4) over bytes fed in pieces. The engine hashes a few small things (request
// signatures, content checks), which does not justify loading a whole crypto library at start.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

class Sha256Digest {
public:
    static constexpr std::size_t kSize = 32;
    static constexpr std::size_t kBlockSize = 64;
    using Bytes = std::array<std::uint8_t, kSize>;

    Sha256Digest();
    void Update(std::span<const std::uint8_t> bytes);
    // The digest of everything fed so far; the object is then spent (assert on further use).
    Bytes Finish();

    static Bytes Of(std::span<const std::uint8_t> bytes);

private:
    void Compress(const std::uint8_t* block);

    std::array<std::uint32_t, 8> state_;
    std::array<std::uint8_t, kBlockSize> buffer_{};
    std::size_t buffered_ = 0;
    std::uint64_t totalBytes_ = 0;
    bool finished_ = false;
};

}  // namespace platform
