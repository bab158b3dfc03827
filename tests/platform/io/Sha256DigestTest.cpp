#include "platform/io/Sha256Digest.h"

#include <openssl/evp.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace platform {
namespace {

// OpenSSL's answer, as an independent reference for lengths the published vectors miss.
Sha256Digest::Bytes Reference(const std::vector<std::uint8_t>& bytes) {
    Sha256Digest::Bytes digest{};
    unsigned int length = 0;
    EXPECT_EQ(EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr),
              1);
    EXPECT_EQ(length, Sha256Digest::kSize);
    return digest;
}

// Every length around the padding boundaries (55/56 bytes into a block, a whole block, two),
// fed whole and in uneven pieces that straddle blocks.
TEST(Sha256Digest, MatchesAReferenceAtEveryLengthAndSplit) {
    std::mt19937 random(7);
    for (std::size_t length = 0; length <= 200; ++length) {
        std::vector<std::uint8_t> bytes(length);
        for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
        const Sha256Digest::Bytes expected = Reference(bytes);
        ASSERT_EQ(Sha256Digest::Of(bytes), expected) << length << " bytes whole";
        for (std::size_t piece : {1u, 3u, 63u, 64u, 65u}) {
            Sha256Digest digest;
            for (std::size_t at = 0; at < length; at += piece)
                digest.Update(std::span(bytes).subspan(at, std::min(piece, length - at)));
            ASSERT_EQ(digest.Finish(), expected) << length << " bytes in pieces of " << piece;
        }
    }
}

}  // namespace
}  // namespace platform
