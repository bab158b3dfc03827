/*
 * Compares the Base64 text of an HMAC-SHA256 with known answers, then checks that the whole body
 * and the exact key take part in it.
 */
#include "platform/io/HmacSha256.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

TEST(HmacSha256, PublishedVectorsInBase64) {
    struct Case {
        std::string key;
        std::string data;
        const char* base64;
    };
    // RFC 4231 test cases 1, 2 and 6 (a key longer than the block), and the empty case.
    const Case cases[] = {
        {std::string(20, '\x0b'), "Hi There", "sDRMYdjbOFNcqK/OrwvxK4gdwgDJgz2nJuk3bC4yz/c="},
        {"Jefe", "what do ya want for nothing?", "W9zBRr9gdU5qBCQmCJV1x1oAPwidJzmDnexYuWTsOEM="},
        {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "YOQxWR7gtn8Niiaqy/W3f44LxiE3KMUUBUYEDw7jf1Q="},
        {"", "", "thNnmggU2ex3L5XXeMNfxf8Wl8STcVZTxscSFEKSxa0="},
    };
    for (const Case& c : cases) EXPECT_EQ(HmacSha256Base64(c.key, c.data), c.base64) << c.data;
}

TEST(HmacSha256, SignsBinaryBodiesWholeNotUpToTheFirstZero) {
    // The length 7 keeps both zero bytes and the abc behind them. Built from the bare literal, the
    // string would end after 2 bytes, the very prefix signed for comparison.
    const std::string body("\x1f\x8b\0\0abc", 7);
    EXPECT_NE(HmacSha256Base64("k", body), HmacSha256Base64("k", body.substr(0, 2)));
    EXPECT_NE(HmacSha256Base64("k", body), HmacSha256Base64("K", body));
}

}  // namespace
}  // namespace platform
