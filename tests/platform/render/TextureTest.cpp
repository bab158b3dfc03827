/*
 * Checks how Texture turns PNG and JPEG bytes into RGBA pixels, at once or on first read, and what
 * it refuses. Most input is made in memory: a known pattern or a flat colour is encoded with
 * stb_image_write, and damaged files come from cutting or overwriting bytes of a sound one. PNG is
 * lossless, so its pixels are compared with the pattern byte for byte, while JPEG gets a
 * tolerance. Refusals show as a null result, mostly together with a captured log warning. The
 * tests that load by path write their files to a temporary folder and make it the resource root, a
 * shared setting they reset afterwards.
 */
#include "platform/render/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "ProgressiveJpeg.h"
#include "platform/core/LogCapture.h"
#include "platform/io/Resources.h"
#include "support/TempFolder.h"

namespace platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The output callback for stb_image_write, whose context is the Bytes to fill. It appends rather
// than assigns because the encoder may hand over one image in several pieces.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<Bytes*>(context);
    auto* begin = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), begin, begin + size);
}

// A width × height image whose pixel (x, y) is (x*40, y*60, 200, 255 - x*10), channels cut to
// `channels`.
Bytes Pattern(int width, int height, int channels) {
    Bytes pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The casts wrap above 255: x = 7 gives 280, stored as 24.
            std::uint8_t rgba[4] = {static_cast<std::uint8_t>(x * 40),
                                    static_cast<std::uint8_t>(y * 60), 200,
                                    static_cast<std::uint8_t>(255 - x * 10)};
            // Copying only the first `channels` bytes drops alpha when 3 are asked for.
            pixels.insert(pixels.end(), rgba, rgba + channels);
        }
    }
    return pixels;
}

Bytes Png(int width, int height, int channels) {
    Bytes pixels = Pattern(width, height, channels);
    Bytes out;
    // The last argument is the row stride in bytes; rows are packed without padding, so 5 pixels
    // of 4 channels take 20.
    stbi_write_png_to_func(Append, &out, width, height, channels, pixels.data(), width * channels);
    return out;
}

// One flat colour at quality 95 keeps the compression loss small enough for a test to compare with
// a narrow tolerance.
Bytes Jpeg(int width, int height) {
    Bytes pixels(static_cast<std::size_t>(width * height * 3));
    for (std::size_t i = 0; i < pixels.size(); i += 3) {
        pixels[i] = 30;
        pixels[i + 1] = 140;
        pixels[i + 2] = 220;
    }
    Bytes out;
    stbi_write_jpg_to_func(Append, &out, width, height, 3, pixels.data(), 95);
    return out;
}

TEST(TextureTest, PngDecodesToExactRgbaPixels) {
    auto texture = Texture::Decode(Png(5, 3, 4));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 5);
    EXPECT_EQ(texture->Height(), 3);
    EXPECT_EQ(texture->Pixels().size(), 5u * 3u * 4u);
    Bytes expected = Pattern(5, 3, 4);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), texture->Pixels().begin()));
    // The last pixel by hand from the pattern: 4 * 40 = 160, 2 * 60 = 120 and 255 - 4 * 10 = 215.
    // This also catches x and y being swapped in PixelAt.
    auto pixel = texture->PixelAt(4, 2);
    EXPECT_EQ(pixel[0], 160);
    EXPECT_EQ(pixel[1], 120);
    EXPECT_EQ(pixel[3], 215);
}

TEST(TextureTest, ImagesWithoutAlphaComeOutOpaque) {
    auto texture = Texture::Decode(Png(4, 4, 3));
    ASSERT_NE(texture, nullptr);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(texture->PixelAt(x, y)[3], 255);
    // 3 * 40 = 120: red is still in its place after three channels were widened to four.
    EXPECT_EQ(texture->PixelAt(3, 1)[0], 120);
}

TEST(TextureTest, JpegDecodesCloseToItsColours) {
    auto texture = Texture::Decode(Jpeg(16, 8));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 16);
    EXPECT_EQ(texture->Height(), 8);
    auto pixel = texture->PixelAt(7, 3);
    EXPECT_NEAR(pixel[0], 30, 4);
    EXPECT_NEAR(pixel[1], 140, 4);
    EXPECT_NEAR(pixel[2], 220, 4);
    EXPECT_EQ(pixel[3], 255);
}

// Keeps the first `keep` bytes, which must not exceed the size, as the iterator would run past the
// end.
Bytes Cut(const Bytes& bytes, std::size_t keep) {
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(keep));
}

TEST(TextureTest, AProgressiveJpegDecodes) {
    auto texture = Texture::Decode(test::kProgressiveJpeg);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 32);
    EXPECT_EQ(texture->Height(), 24);
}

// A scan that names a Huffman table the file never defined: the shipped decoder reads such a
// table from memory it never set.
TEST(TextureTest, AJpegScanUsingAnUndefinedTableIsRefused) {
    Bytes jpeg = Jpeg(16, 16);
    // FF DA starts a scan. Counting from it, 2 marker bytes, 2 length bytes and the component
    // count put the first component's id at offset 5 and its table slots at 6. The value 0x33
    // written there names DC table 3 in the high half and AC table 3 in the low half.
    const std::uint8_t marker[] = {0xff, 0xda};
    auto sos = std::search(jpeg.begin(), jpeg.end(), std::begin(marker), std::end(marker));
    ASSERT_NE(sos, jpeg.end());
    // Marker, length, component count, then per component its id and its DC/AC table slots.
    jpeg.at(static_cast<std::size_t>(sos - jpeg.begin()) + 6) = 0x33;
    ScopedLogCapture log;
    EXPECT_EQ(Texture::Decode(jpeg), nullptr);
    EXPECT_TRUE(log->Contains("not a whole PNG or JPEG image"));
}

TEST(TextureTest, AnythingButAnIntactPngOrJpegIsRefusedWithAWarning) {
    // The closing IEND chunk carries no data, so it is 12 bytes long: 4 of length, 4 of type and 4
    // of checksum. Cutting exactly those off leaves all the pixel data in place.
    Bytes png = Png(8, 8, 4);
    Bytes truncated = Cut(png, png.size() / 2);
    // A download cut off late: every pixel row is there, the closing chunk or marker is not.
    Bytes pngWithoutEnd = Cut(png, png.size() - 12);
    Bytes jpeg = Jpeg(64, 64);
    // The end marker FF D9 is the last 2 bytes.
    Bytes jpegCutLate = Cut(jpeg, jpeg.size() - 2);
    Bytes jpegCutEarly = Cut(jpeg, jpeg.size() / 2);
    // A chunk whose length runs past the end of the file.
    Bytes pngLyingLength = Cut(png, 8);
    // Replaces the top byte of the first chunk's big-endian length: IHDR's 13, 00 00 00 0D,
    // becomes 7F 00 00 0D. The rest is copied from byte 9 on, so the file keeps its size and
    // nothing else differs.
    pngLyingLength.push_back(0x7f);
    pngLyingLength.insert(pngLyingLength.end(), png.begin() + 9, png.end());
    // An undamaged image, so its refusal must come from the format alone.
    Bytes bmp;
    Bytes pixels = Pattern(4, 4, 3);
    stbi_write_bmp_to_func(Append, &bmp, 4, 4, 3, pixels.data());
    std::string text = "{\"not\": \"an image\"}";
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"text", Bytes(text.begin(), text.end())},
        {"truncated png", truncated},
        {"png without its IEND chunk", pngWithoutEnd},
        {"png chunk longer than the file", pngLyingLength},
        {"jpeg without its end marker", jpegCutLate},
        {"jpeg cut in half", jpegCutEarly},
        {"png signature alone", Cut(png, 8)},
        {"bmp", bmp},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh capture for each case, so the count below means exactly one warning per refusal.
        ScopedLogCapture log;
        EXPECT_EQ(Texture::Decode(c.bytes), nullptr);
        EXPECT_EQ(log->Count(LogLevel::Warning), 1);
    }
}

TEST(TextureTest, ReplacedPixelsChangeTheVersionAndHandBackTheOldBuffer) {
    Texture texture(1, 1, {1, 2, 3, 4});
    const std::uint64_t before = texture.Version();
    // The old buffer comes back to the caller by value, while size, pixels and version change
    // together.
    std::vector<std::uint8_t> old = texture.ReplacePixels(2, 1, {5, 6, 7, 8, 9, 10, 11, 12});
    EXPECT_EQ(old, (std::vector<std::uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(texture.Width(), 2);
    EXPECT_EQ(texture.PixelAt(1, 0)[0], 9);
    EXPECT_GT(texture.Version(), before);
    const std::uint64_t replaced = texture.Version();
    // An empty 0 x 0 picture is a valid replacement and counts as a change like any other.
    texture.ReplacePixels(0, 0, {});
    EXPECT_GT(texture.Version(), replaced);
    EXPECT_EQ(texture.Width(), 0);
    EXPECT_TRUE(texture.Pixels().empty());
}

// A small PNG whose header claims another size; the decoder must refuse it from the header.
Bytes PngClaiming(std::uint32_t width, std::uint32_t height) {
    Bytes png = Png(2, 2, 4);
    // IHDR's width and height are the big-endian words after the signature, length and type.
    for (int i = 0; i < 4; ++i) {
        // Takes the highest byte first: 4097 is 0x1001 and is written as 00 00 10 01. The chunk's
        // checksum is left as it was.
        png[static_cast<std::size_t>(16 + i)] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
        png[static_cast<std::size_t>(20 + i)] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
    }
    return png;
}

TEST(TextureTest, OversizedImagesAreRefusedBeforeDecoding) {
    // 4097 x 4096 is 16,781,312 pixels, with each side within the limit, so only the product can
    // rule it out.
    const struct {
        const char* what;
        std::uint32_t width;
        std::uint32_t height;
        // The decoder's own side limit gives its own reason; the pixel budget is ours.
        bool overBudget;
    } cases[] = {
        {"too wide", Texture::kMaxSide + 1, 2, false},
        {"too tall", 2, Texture::kMaxSide + 1, false},
        {"each side allowed, too many pixels together", Texture::kMaxSide, Texture::kMaxSide, true},
        {"just over the pixel budget", 4097, 4096, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedLogCapture log;
        EXPECT_EQ(Texture::Decode(PngClaiming(c.width, c.height)), nullptr);
        EXPECT_EQ(log->Count(LogLevel::Warning), 1);
        // Only the pixel budget has a fixed message to look for; for a side over the limit a
        // single warning is enough.
        if (c.overBudget) {
            EXPECT_TRUE(log->Contains(std::to_string(c.width) + " x " + std::to_string(c.height) +
                                      " pixels is too large"));
        }
    }
}

TEST(TextureTest, AReleasedTextureHoldsNoPixelsAnyMore) {
    auto texture = Texture::Decode(Png(6, 4, 4));
    ASSERT_NE(texture, nullptr);
    // Both pointers share one Texture, so releasing through one empties what the other sees,
    // although the object itself stays alive.
    std::shared_ptr<Texture> view = texture;  // what a view on screen keeps
    texture->Release();
    EXPECT_TRUE(view->IsReleased());
    EXPECT_EQ(view->Width(), 0);
    EXPECT_EQ(view->Height(), 0);
    EXPECT_TRUE(view->Pixels().empty());
    texture->Release();
    EXPECT_TRUE(view->IsReleased()) << "a second release is harmless";
}

// A Huffman table segment listing more than 256 codes: the shipped decoder writes past its
// table for it, so it must be refused before decoding.
TEST(TextureTest, AJpegWithAnOverfullHuffmanTableIsRefused) {
    Bytes jpeg = Jpeg(16, 16);
    const std::uint8_t marker[] = {0xff, 0xc4};
    auto dht = std::search(jpeg.begin(), jpeg.end(), std::begin(marker), std::end(marker));
    ASSERT_NE(dht, jpeg.end());
    // Segment: marker, 2-byte length, then per table a class/id byte and 16 code counts.
    const std::size_t counts = static_cast<std::size_t>(dht - jpeg.begin()) + 5;
    // Each count says how many codes have that bit length; sixteen times 255 makes 4080, far above
    // 256.
    for (std::size_t i = 0; i < 16; ++i) jpeg.at(counts + i) = 0xff;
    ScopedLogCapture log;
    EXPECT_EQ(Texture::Decode(jpeg), nullptr);
    EXPECT_TRUE(log->Contains("not a whole PNG or JPEG image"));
}

TEST(TextureTest, TheKitServersDemoCreativesAllDecode) {
    // Uses the default resource root, which is why the fixture further down has to clear its
    // override after each test.
    std::optional<std::filesystem::path> resources = Resources::ResourcePath();
    ASSERT_TRUE(resources);
    int images = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(*resources / "KitServer" / "creatives")) {
        const std::string extension = entry.path().extension().string();
        // The match is exact and case sensitive; files with other extensions are passed over
        // without a failure.
        if (extension != ".png" && extension != ".jpg") continue;
        SCOPED_TRACE(entry.path().string());
        std::ifstream in(entry.path(), std::ios::binary);
        Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(Texture::Decode(bytes), nullptr);
        ++images;
    }
    // Without this, a folder holding no images would pass with nothing decoded.
    EXPECT_GT(images, 0);
}

class LoadTextureTest : public ::testing::Test {
protected:
    void SetUp() override { Resources::SetResourcePath(root_.Path()); }
    // An empty path ends the override. This runs before root_ is destroyed, so the resource root
    // does not outlast the folder object it points to.
    void TearDown() override { Resources::SetResourcePath({}); }

    void Put(const std::string& path, const Bytes& content) const {
        std::filesystem::create_directories((root_ / path).parent_path());
        // The stream is a temporary, closed at the end of the statement, so the whole file is on
        // disk before a test loads it.
        std::ofstream(root_ / path, std::ios::binary)
            .write(reinterpret_cast<const char*>(content.data()),
                   static_cast<std::streamsize>(content.size()));
    }

    TempFolder root_;
};

TEST_F(LoadTextureTest, FindsPngAndJpegByResourcePath) {
    Put("Art/Logo.png", Png(3, 2, 4));
    Put("Art/Photo.jpg", Jpeg(8, 8));
    Put("Art/Scan.jpeg", Jpeg(4, 4));
    // Paths are given without an extension; the three loads cover .png, .jpg and .jpeg. Each
    // picture has its own size, so a mix-up would show.
    auto logo = Resources::Load<platform::Texture>("Art/Logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->Width(), 3);
    auto photo = Resources::Load<platform::Texture>("Art/Photo");
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->Width(), 8);
    auto scan = Resources::Load<platform::Texture>("Art/Scan");
    ASSERT_NE(scan, nullptr);
    EXPECT_EQ(scan->Height(), 4);
}

TEST_F(LoadTextureTest, MissingFilesAndNonImagesAreNull) {
    std::string text = "plain text";
    Put("Art/Fake.png", Bytes(text.begin(), text.end()));
    ScopedLogCapture log;
    EXPECT_EQ(Resources::Load<platform::Texture>("Art/Missing"), nullptr);
    EXPECT_EQ(Resources::Load<platform::Texture>("Art/Fake"), nullptr);
    EXPECT_TRUE(log->Contains("\"Art/Fake\" is not an image"));
    // A path that climbs out of the resource root yields null.
    EXPECT_EQ(Resources::Load<platform::Texture>("../escape"), nullptr);
}

// A PNG whose chunks are all in place but whose compressed pixels the decoder rejects: it passes
// every check that reads only the structure and the header.
Bytes PngWithBrokenPixels(int width, int height) {
    Bytes png = Png(width, height, 4);
    // The four letters are searched for as raw bytes, and the first match is taken as the chunk
    // type. Zeroing the two bytes after it leaves the chunk's length and type alone, but the zlib
    // header no longer names deflate, method 8 in the low half of its first byte, so unpacking
    // fails.
    const std::uint8_t idat[] = {'I', 'D', 'A', 'T'};
    auto chunk = std::search(png.begin(), png.end(), std::begin(idat), std::end(idat));
    EXPECT_NE(chunk, png.end());
    // The zlib stream's two header bytes follow the chunk type.
    chunk[4] = 0x00;
    chunk[5] = 0x00;
    return png;
}

struct LazyCase {
    const char* what;
    Bytes bytes;
};

TEST(TextureTest, ATextureDecodedOnFirstUseKnowsItsSizeAndMatchesAnEagerDecode) {
    const LazyCase cases[] = {
        {"png", Png(5, 3, 4)},
        {"png without alpha", Png(4, 4, 3)},
        {"jpeg", Jpeg(16, 8)},
        {"progressive jpeg",
         Bytes(std::begin(test::kProgressiveJpeg), std::end(test::kProgressiveJpeg))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto eager = Texture::Decode(c.bytes);
        ASSERT_NE(eager, nullptr);
        // Two lazy textures from the same bytes, because the first read decodes: Pixels and
        // PixelAt each need one that is still undecoded.
        auto byPixels = Texture::DecodeOnFirstUse(c.bytes);
        auto byPixel = Texture::DecodeOnFirstUse(c.bytes);
        ASSERT_NE(byPixels, nullptr);
        ASSERT_NE(byPixel, nullptr);
        EXPECT_EQ(byPixels->Width(), eager->Width());
        EXPECT_EQ(byPixels->Height(), eager->Height());
        EXPECT_FALSE(byPixels->IsDecoded()) << "the size alone must not decode";

        EXPECT_TRUE(std::ranges::equal(byPixels->Pixels(), eager->Pixels()));
        EXPECT_TRUE(byPixels->IsDecoded());
        // The far corner, (4, 2) for the 5 x 3 image, so the single read depends on the right row
        // width.
        const int x = eager->Width() - 1;
        const int y = eager->Height() - 1;
        EXPECT_TRUE(std::ranges::equal(byPixel->PixelAt(x, y), eager->PixelAt(x, y)))
            << "reading one pixel first decodes too";
    }
}

TEST(TextureTest, DroppedPixelsOfAFileTextureDecodeAgainButOthersStay) {
    auto texture = Texture::DecodeOnFirstUse(Png(6, 4, 4));
    ASSERT_NE(texture, nullptr);
    // A copy, since the texture's own buffer is about to be dropped and the second decode needs
    // something to be compared with.
    const Bytes first(texture->Pixels().begin(), texture->Pixels().end());
    const std::uint64_t version = texture->Version();
    texture->DropDecodedPixels();
    EXPECT_FALSE(texture->IsDecoded());
    EXPECT_EQ(texture->Width(), 6);
    // This read decodes the kept file bytes a second time.
    EXPECT_TRUE(std::ranges::equal(texture->Pixels(), first));
    EXPECT_EQ(texture->Version(), version) << "the picture itself did not change";

    // Pixels with no file behind them cannot come back, so they are kept.
    Texture made(1, 1, {1, 2, 3, 4});
    made.DropDecodedPixels();
    EXPECT_TRUE(std::ranges::equal(made.Pixels(), Bytes{1, 2, 3, 4}));
    // Replaced pixels are the picture from then on: the file is gone with the old one.
    texture->ReplacePixels(1, 1, {9, 9, 9, 9});
    // Dropping must do nothing now: decoding the old file again would bring back the 6 x 4 picture
    // instead of the single replaced pixel.
    texture->DropDecodedPixels();
    EXPECT_TRUE(std::ranges::equal(texture->Pixels(), Bytes{9, 9, 9, 9}));
    texture->Release();
    EXPECT_TRUE(texture->Pixels().empty());
}

TEST(TextureTest, ATextureDecodedOnFirstUseRefusesWhatDecodeRefuses) {
    Bytes png = Png(8, 8, 4);
    // Each of these can be told from the file's structure or header, so the refusal comes when the
    // texture is made and not at its first read.
    const LazyCase cases[] = {
        {"truncated png", Cut(png, png.size() / 2)},
        {"over the pixel budget", PngClaiming(4097, 4096)},
        {"too wide", PngClaiming(Texture::kMaxSide + 1, 2)},
        {"jpeg without its end marker", Cut(Jpeg(16, 16), Jpeg(16, 16).size() - 2)},
        {"text", Bytes{'h', 'i'}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedLogCapture log;
        EXPECT_EQ(Texture::DecodeOnFirstUse(c.bytes), nullptr);
        EXPECT_EQ(log->Count(LogLevel::Warning), 1);
    }
}

TEST(TextureTest, PixelsTheDecoderStillRejectsLaterShowAsAClearPictureOfTheHeadersSize) {
    const Bytes broken = PngWithBrokenPixels(3, 2);
    {
        ScopedLogCapture log;
        EXPECT_EQ(Texture::Decode(broken), nullptr) << "decoded at once it is refused";
    }
    auto texture = Texture::DecodeOnFirstUse(broken);
    ASSERT_NE(texture, nullptr);
    // Starts after the lazy texture was accepted, so it records only what reading the pixels logs.
    ScopedLogCapture log;
    // 3 x 2 pixels of 4 bytes make 24, all zero and therefore fully transparent. A caller thus
    // gets a buffer that fits Width and Height even though decoding failed.
    ASSERT_EQ(texture->Pixels().size(), 3u * 2u * 4u);
    EXPECT_TRUE(std::ranges::all_of(texture->Pixels(), [](std::uint8_t b) { return b == 0; }));
    // Pixels was read twice above, yet there is one warning: the failure is reported once and not
    // on each read.
    EXPECT_EQ(log->Count(LogLevel::Warning), 1);
    EXPECT_EQ(texture->Width(), 3);
}

TEST_F(LoadTextureTest, PicturesLoadedByPathWaitForTheirFirstReader) {
    Put("Art/Logo.png", Png(3, 2, 4));
    auto logo = Resources::Load<platform::Texture>("Art/Logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->Width(), 3);
    // Loading by path takes the lazy route: the width is known from the header while the pixels
    // are not yet decoded.
    EXPECT_FALSE(logo->IsDecoded());
    const Bytes expected = Pattern(3, 2, 4);
    EXPECT_TRUE(std::ranges::equal(logo->Pixels(), expected));
}

}  // namespace
}  // namespace platform
