/*
 * Compresses several texts and has zlib itself inflate each result, so the packed form is judged
 * by an independent decoder. The helper hands back both the inflated text and inflate's last
 * status; equal text together with Z_STREAM_END means the member was complete.
 */
#include "platform/io/Gzip.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>

namespace platform {
namespace {

// zlib's own reading of a gzip member, as a collector inflates it.
std::string Gunzip(const std::string& packed, int& status) {
    z_stream stream{};
    // The extra 16 on top of the 15 window bits makes zlib accept a gzip wrapper only.
    inflateInit2(&stream, 15 + 16);
    // A single inflate call must fit everything, so a text above 4 MiB would not reach
    // Z_STREAM_END.
    std::string out(1u << 22, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    status = inflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    EXPECT_EQ(stream.avail_in, 0u) << "nothing after the member";
    inflateEnd(&stream);
    return out;
}

TEST(Gzip, CompressesToOneWholeGzipMember) {
    std::mt19937 random(7);
    std::string noise(200000, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    const std::string texts[] = {"", "[]", std::string(100000, 'e'), noise,
                                 std::string("with\0zeros", 10)};
    for (const std::string& text : texts) {
        std::optional<std::string> packed = Gzip::Compress(text);
        ASSERT_TRUE(packed.has_value());
        // Header (10 bytes) and trailer (8) are there even for empty text.
        ASSERT_GE(packed->size(), 18u);
        EXPECT_EQ(static_cast<unsigned char>((*packed)[0]), 0x1f) << "the gzip magic";
        EXPECT_EQ(static_cast<unsigned char>((*packed)[1]), 0x8b);
        int status = 0;
        EXPECT_EQ(Gunzip(*packed, status), text);
        EXPECT_EQ(status, Z_STREAM_END);
    }
    EXPECT_LT(Gzip::Compress(std::string(100000, 'e'))->size(), 1000u);
}

}  // namespace
}  // namespace platform
