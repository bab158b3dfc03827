#include "platform/io/HmacSha256.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <array>

#include "platform/core/Log.h"

namespace platform {

std::string HmacSha256Base64(std::string_view key, std::string_view data) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
             reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest.data(),
             &length) == nullptr) {
        Log::Error("HMAC-SHA256 failed in the crypto library");
        return {};
    }
    std::string text(4 * ((length + 2) / 3), '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                        digest.data(), static_cast<int>(length));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

}  // namespace platform
