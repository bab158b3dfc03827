/*
 * Turns bytes into the lowercase hex of their SHA-256 digest. Both Sha256Hex overloads pass their
 * pointer and size to DigestHex, so equal bytes give equal text whichever type they come in.
 */
#include "platform/io/Sha256.h"

#include <openssl/evp.h>

#include "platform/core/Log.h"

namespace platform {
namespace {

std::string DigestHex(const void* data, std::size_t size) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(data, size, digest, &length, EVP_sha256(), nullptr) != 1) {
        Log::Error("SHA-256 digest failed in the crypto library");
        return {};
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: the byte 0x3c becomes '3' and then 'c'.
        hex.push_back(kHex[digest[i] >> 4]);
        hex.push_back(kHex[digest[i] & 0x0f]);
    }
    return hex;
}

}  // namespace

std::string Sha256Hex(std::string_view data) {
    return DigestHex(data.data(), data.size());
}

std::string Sha256Hex(std::span<const std::uint8_t> bytes) {
    return DigestHex(bytes.data(), bytes.size());
}

}  // namespace platform
