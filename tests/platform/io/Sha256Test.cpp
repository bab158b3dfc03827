/*
 * Checks Sha256Hex against well-known digests for an empty, a short, a 56-character and a
 * million-character input, and checks that it gives the same digest for a byte vector and for a
 * string holding the same bytes.
 */
#include "platform/io/Sha256.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

TEST(Sha256, StandardVectors) {
    struct Case {
        std::string input;
        std::string_view digest;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases) {
        // Cutting the printed input at 60 characters keeps the million-character case from
        // flooding a failure message.
        EXPECT_EQ(Sha256Hex(c.input), c.digest) << c.input.substr(0, 60);
    }
}

TEST(Sha256, BytesAndTextAgreeIncludingNulAndHighBytes) {
    const std::vector<std::uint8_t> bytes{0x00, 0xff, 0x80, 0x61, 0x00};
    // The explicit length matters: built from the pointer alone, the string would end at the first
    // byte, which is zero.
    const std::string text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::string digest = Sha256Hex(bytes);
    EXPECT_EQ(digest, Sha256Hex(text));
    EXPECT_NE(digest, Sha256Hex(text.substr(0, 4))) << "a trailing NUL must count";
    EXPECT_EQ(digest.find_first_not_of("0123456789abcdef"), std::string::npos);
}

}  // namespace
}  // namespace platform
