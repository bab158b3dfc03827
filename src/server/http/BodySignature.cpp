/*
 * Computes the signature of a request body and compares it with the one sent; Matches calls Sign
 * and compares the whole text, with no scheme prefix or trimming.
 */
#include "server/http/BodySignature.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <array>

namespace server {

std::string BodySignature::Sign(std::string_view secretKey, std::string_view body) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (HMAC(EVP_sha256(), secretKey.data(), static_cast<int>(secretKey.size()),
             reinterpret_cast<const unsigned char*>(body.data()), body.size(), digest.data(),
             &length) == nullptr) {
        return {};
    }
    // Base64 turns 3 bytes into 4 characters, rounding up: the 32-byte digest gives 4 * 11 = 44.
    // The closing NUL that EVP_EncodeBlock adds falls on the string's own terminator.
    std::string text(4 * ((length + 2) / 3), '\0');
    int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), digest.data(),
                                  static_cast<int>(length));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

bool BodySignature::Matches(std::string_view secretKey, std::string_view body,
                            std::string_view sent) {
    // An empty key would still give a digest, one that anybody could compute.
    if (secretKey.empty()) return false;
    const std::string expected = Sign(secretKey, body);
    // Every signature has the same length, so comparing lengths first tells nothing.
    if (expected.empty() || expected.size() != sent.size()) return false;
    return CRYPTO_memcmp(expected.data(), sent.data(), expected.size()) == 0;
}

}  // namespace server
