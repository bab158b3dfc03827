/*
 * Formats a SHA-256 digest as hex text; the string overload just views its characters as bytes and
 * passes them to the span one.
 */
#include "platform/io/Sha256.h"

#include "platform/io/Sha256Digest.h"

namespace platform {

std::string Sha256Hex(std::string_view data) {
    return Sha256Hex(std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()));
}

std::string Sha256Hex(std::span<const std::uint8_t> bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(Sha256Digest::kSize * 2);
    for (std::uint8_t byte : Sha256Digest::Of(bytes)) {
        // High half first: 0xa5 gives index 10, 'a', then index 5, '5'.
        hex.push_back(kHex[byte >> 4]);
        hex.push_back(kHex[byte & 0x0f]);
    }
    return hex;
}

}  // namespace platform
