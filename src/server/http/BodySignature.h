#pragma once
// The signature of a collector request: the base64 of the HMAC-SHA256 of the body's bytes, as
// they came over the wire (still compressed), under the game's secret key. It is sent in the
// Authorization header.

#include <string>
#include <string_view>

namespace server {

class BodySignature {
public:
    // The base64 text; empty only if the crypto library fails.
    static std::string Sign(std::string_view secretKey, std::string_view body);
    // Whether `sent` is the body's signature. The comparison takes the same time wherever the
    // texts differ, so a prober learns nothing byte by byte; an empty key never matches.
    static bool Matches(std::string_view secretKey, std::string_view body, std::string_view sent);
};

}  // namespace server
