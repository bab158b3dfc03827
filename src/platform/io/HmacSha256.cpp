/*
 * Computes HMAC-SHA256 and returns it as padded base64 text. The key is fitted to one hash block
 * and mixed into an inner and an outer pad; the data is hashed behind the inner pad, and that
 * digest is hashed again behind the outer one.
 */
#include "platform/io/HmacSha256.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "platform/io/Sha256Digest.h"

namespace platform {
namespace {

std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// RFC 2104: a key longer than a block is hashed first, a shorter one padded with zeros.
Sha256Digest::Bytes Hmac(std::string_view key, std::string_view data) {
    // Starts all zero, so whatever a short key or a hashed one leaves uncovered is already padded.
    std::array<std::uint8_t, Sha256Digest::kBlockSize> block{};
    if (key.size() > block.size()) {
        const Sha256Digest::Bytes hashed = Sha256Digest::Of(AsBytes(key));
        std::copy(hashed.begin(), hashed.end(), block.begin());
    } else {
        std::copy(key.begin(), key.end(), block.begin());
    }
    std::array<std::uint8_t, Sha256Digest::kBlockSize> inner{};
    std::array<std::uint8_t, Sha256Digest::kBlockSize> outer{};
    for (std::size_t i = 0; i < block.size(); ++i) {
        inner[i] = block[i] ^ 0x36;
        outer[i] = block[i] ^ 0x5c;
    }
    Sha256Digest innerHash;
    innerHash.Update(inner);
    innerHash.Update(AsBytes(data));
    const Sha256Digest::Bytes innerDigest = innerHash.Finish();
    // The pad has to go in before the inner digest, as the hash depends on the order of its input.
    Sha256Digest outerHash;
    outerHash.Update(outer);
    outerHash.Update(innerDigest);
    return outerHash.Finish();
}

// Three bytes become four characters; a last group of one or two bytes is filled up with zero bits
// and ends in two or one '='. The single byte 0x4D gives the indices 19 and 16, so "TQ=="; a
// 32-byte digest gives 44 characters, the last a '='.
std::string Base64(std::span<const std::uint8_t> bytes) {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    text.reserve(4 * ((bytes.size() + 2) / 3));
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        const std::uint32_t group = (std::uint32_t{bytes[i]} << 16) |
                                    (left > 1 ? std::uint32_t{bytes[i + 1]} << 8 : 0) |
                                    (left > 2 ? std::uint32_t{bytes[i + 2]} : 0);
        text.push_back(kAlphabet[(group >> 18) & 63]);
        text.push_back(kAlphabet[(group >> 12) & 63]);
        text.push_back(left > 1 ? kAlphabet[(group >> 6) & 63] : '=');
        text.push_back(left > 2 ? kAlphabet[group & 63] : '=');
    }
    return text;
}

}  // namespace

std::string HmacSha256Base64(std::string_view key, std::string_view data) {
    return Base64(Hmac(key, data));
}

}  // namespace platform
