#pragma once
// HMAC-SHA256 signatures in base64, for requests a server checks against a shared secret.

#include <string>
#include <string_view>

namespace platform {

// The base64 of HMAC-SHA256(key, data).
std::string HmacSha256Base64(std::string_view key, std::string_view data);

}  // namespace platform
