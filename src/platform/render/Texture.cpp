#include "platform/render/Texture.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <limits>
#include <optional>
#include <string>
#include <utility>

// Only the two formats the game ships and downloads; every other decoder stays out of the
// binary and out of reach of downloaded bytes.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
// stb reads this limit when its implementation is compiled, so it must be defined before the
// include.
#define STBI_MAX_DIMENSIONS 8192
#include <stb/stb_image.h>

#include "platform/core/Log.h"

namespace platform {
namespace {

// Keeps the limit promised in the header equal to the one stb enforces.
static_assert(Texture::kMaxSide == STBI_MAX_DIMENSIONS);

bool StartsWith(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> prefix) {
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

// Every chunk fits inside the bytes and the last one is IEND: the decoder fills a cut-off
// image's missing rows rather than failing on some files, so completeness is checked here.
bool IsCompletePng(std::span<const std::uint8_t> bytes) {
    constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!StartsWith(bytes, kSignature)) return false;
    std::size_t at = kSignature.size();
    while (bytes.size() - at >= 12) {
        const std::uint32_t length = BigEndian32(bytes.data() + at);
        if (length > bytes.size() - at - 12) return false;
        const bool end = std::equal(bytes.begin() + static_cast<std::ptrdiff_t>(at + 4),
                                    bytes.begin() + static_cast<std::ptrdiff_t>(at + 8),
                                    std::string_view("IEND").begin());
        at += 12 + length;
        if (end) return true;
    }
    return false;
}

std::uint16_t BigEndian16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

// Which Huffman tables the file has defined so far, by class (0 DC, 1 AC) and slot.
using HuffmanSlots = std::array<std::array<bool, 4>, 2>;

// Each Huffman table of a DHT segment names a valid slot, lists at most 256 codes and fits the
// segment. The decoder shipped with Debian 12 (stb_image 2.27) writes past its table for more.
bool ReadHuffmanTables(std::span<const std::uint8_t> segment, HuffmanSlots& defined) {
    while (!segment.empty()) {
        if (segment.size() < 17) return false;
        const int tableClass = segment[0] >> 4;
        const int slot = segment[0] & 15;
        if (tableClass > 1 || slot > 3) return false;
        std::size_t codes = 0;
        for (std::size_t i = 1; i <= 16; ++i) codes += segment[i];
        if (codes > 256 || segment.size() < 17 + codes) return false;
        defined[static_cast<std::size_t>(tableClass)][static_cast<std::size_t>(slot)] = true;
        segment = segment.subspan(17 + codes);
    }
    return true;
}

// A scan uses only tables defined before it: the decoder reads an undefined one from memory it
// never set. A progressive scan uses the DC tables for a first DC pass only and the AC tables
// for AC passes only.
bool ScanUsesDefinedTables(std::span<const std::uint8_t> header, const HuffmanSlots& defined,
                           bool progressive) {
    if (header.empty()) return false;
    const std::size_t components = header[0];
    if (components == 0 || header.size() < 1 + 2 * components + 3) return false;
    const std::uint8_t spectralStart = header[1 + 2 * components];
    const std::uint8_t approximationHigh = header[3 + 2 * components] >> 4;
    const bool usesDc = !progressive || (spectralStart == 0 && approximationHigh == 0);
    const bool usesAc = !progressive || spectralStart != 0;
    for (std::size_t i = 0; i < components; ++i) {
        const int dc = header[2 + 2 * i] >> 4;
        const int ac = header[2 + 2 * i] & 15;
        if (usesDc && (dc > 3 || !defined[0][static_cast<std::size_t>(dc)])) return false;
        if (usesAc && (ac > 3 || !defined[1][static_cast<std::size_t>(ac)])) return false;
    }
    return true;
}

// After a scan's header come entropy-coded bytes up to the next marker: 0xff followed by
// anything but a stuffed 0x00, a restart marker or more fill bytes.
std::size_t SkipScanData(std::span<const std::uint8_t> bytes, std::size_t at) {
    while (at + 1 < bytes.size()) {
        const std::uint8_t next = bytes[at + 1];
        if (bytes[at] == 0xff && next != 0x00 && next != 0xff && (next < 0xd0 || next > 0xd7))
            return at;
        ++at;
    }
    return bytes.size();
}

// Starts with the start-of-image marker, every segment fits the file, the Huffman tables are
// sound and defined before use, and the end-of-image marker closes it: the decoder shows a cut-off
// JPEG's missing part as grey instead of failing.
bool IsCompleteJpeg(std::span<const std::uint8_t> bytes) {
    constexpr std::array<std::uint8_t, 3> kStart{0xff, 0xd8, 0xff};
    if (!StartsWith(bytes, kStart)) return false;
    HuffmanSlots defined{};
    bool progressive = false;
    std::size_t at = 2;
    while (at + 1 < bytes.size()) {
        if (bytes[at] != 0xff) return false;
        const std::uint8_t marker = bytes[at + 1];
        if (marker == 0xff) {  // fill byte before a marker
            ++at;
            continue;
        }
        if (marker == 0xd9) return at + 2 == bytes.size();
        if ((marker >= 0xd0 && marker <= 0xd7) || marker == 0x01) {
            at += 2;
            continue;
        }
        if (at + 4 > bytes.size()) return false;
        const std::size_t length = BigEndian16(bytes.data() + at + 2);
        if (length < 2 || at + 2 + length > bytes.size()) return false;
        const auto payload = bytes.subspan(at + 4, length - 2);
        if (marker == 0xc4 && !ReadHuffmanTables(payload, defined)) return false;
        if (marker == 0xc2) progressive = true;
        if (marker == 0xda && !ScanUsesDefinedTables(payload, defined, progressive)) return false;
        at += 2 + length;
        if (marker == 0xda) at = SkipScanData(bytes, at);
    }
    return false;
}

// Why the bytes cannot become a texture, or an empty text when they can be decoded; the size
// comes from the header.
std::string Refusal(std::span<const std::uint8_t> bytes, int& width, int& height) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return "no image data to decode";
    if (!IsCompletePng(bytes) && !IsCompleteJpeg(bytes)) return "not a whole PNG or JPEG image";
    int channels = 0;
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height,
                               &channels))
        return std::string("not a PNG or JPEG image (") + stbi_failure_reason() + ")";
    if (width <= 0 || height <= 0 || width > Texture::kMaxSide || height > Texture::kMaxSide ||
        std::int64_t{width} * std::int64_t{height} > Texture::kMaxPixels)
        return "image of " + std::to_string(width) + " x " + std::to_string(height) +
               " pixels is too large";
    return {};
}

struct StbiPixels {
    stbi_uc* data = nullptr;
    ~StbiPixels() { stbi_image_free(data); }
};

// The RGBA pixels of checked bytes, or nothing when the decoder still fails (the reason logged).
std::optional<std::vector<std::uint8_t>> DecodePixels(std::span<const std::uint8_t> bytes,
                                                      int& width, int& height) {
    int channels = 0;
    StbiPixels decoded;
    decoded.data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width,
                                         &height, &channels, 4);
    if (decoded.data == nullptr) {
        Log::Warning(std::string("texture: not a PNG or JPEG image (") + stbi_failure_reason() +
                     ")");
        return std::nullopt;
    }
    std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    return std::vector<std::uint8_t>(decoded.data, decoded.data + size);
}

std::size_t ByteCount(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

}  // namespace

// The size check reads pixels_ because rgba has already been moved from.
Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(width), height_(height), pixels_(std::move(rgba)) {
    assert(width >= 0 && height >= 0 && "a texture cannot have a negative size");
    assert(pixels_.size() ==
               static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4 &&
           "a texture needs four bytes per pixel");
}

std::vector<std::uint8_t> Texture::ReplacePixels(int width, int height,
                                                 std::vector<std::uint8_t> rgba) {
    assert(width >= 0 && height >= 0 && "a texture cannot have a negative size");
    assert(rgba.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4 &&
           "a texture needs four bytes per pixel");
    width_ = width;
    height_ = height;
    std::vector<std::uint8_t>().swap(encoded_);
    std::swap(pixels_, rgba);
    ++version_;
    return rgba;
}

std::shared_ptr<Texture> Texture::Decode(std::span<const std::uint8_t> bytes) {
    int width = 0;
    int height = 0;
    if (std::string refusal = Refusal(bytes, width, height); !refusal.empty()) {
        Log::Warning("texture: " + refusal);
        return nullptr;
    }
    std::optional<std::vector<std::uint8_t>> rgba = DecodePixels(bytes, width, height);
    if (!rgba) return nullptr;
    return std::make_shared<Texture>(width, height, std::move(*rgba));
}

std::shared_ptr<Texture> Texture::DecodeOnFirstUse(std::span<const std::uint8_t> bytes) {
    return DecodeOnFirstUse(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

std::shared_ptr<Texture> Texture::DecodeOnFirstUse(std::vector<std::uint8_t>&& bytes) {
    int width = 0;
    int height = 0;
    if (std::string refusal = Refusal(bytes, width, height); !refusal.empty()) {
        Log::Warning("texture: " + refusal);
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(0, 0, std::vector<std::uint8_t>{});
    texture->width_ = width;
    texture->height_ = height;
    texture->encoded_ = std::move(bytes);
    return texture;
}

bool Texture::IsDecoded() const {
    return !HasEncodedBytes() || !pixels_.empty();
}

void Texture::DecodeNow() const {
    if (IsDecoded()) return;
    int width = width_;
    int height = height_;
    std::optional<std::vector<std::uint8_t>> rgba = DecodePixels(encoded_, width, height);
    // The header was read when the texture was made; a body the decoder still refuses shows
    // as a clear picture of that size rather than changing the size under its users.
    if (!rgba || width != width_ || height != height_) rgba.emplace(ByteCount(width_, height_), 0);
    pixels_ = std::move(*rgba);
}

std::span<const std::uint8_t> Texture::Pixels() const {
    DecodeNow();
    return pixels_;
}

void Texture::DropDecodedPixels() {
    if (HasEncodedBytes()) std::vector<std::uint8_t>().swap(pixels_);
}

std::span<const std::uint8_t, 4> Texture::PixelAt(int x, int y) const {
    assert(x >= 0 && x < width_ && y >= 0 && y < height_ && "pixel outside the texture");
    DecodeNow();
    std::size_t offset = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                          static_cast<std::size_t>(x)) *
                         4;
    return std::span<const std::uint8_t, 4>(pixels_.data() + offset, 4);
}

void Texture::Release() {
    released_ = true;
    ++version_;
    width_ = 0;
    height_ = 0;
    std::vector<std::uint8_t>().swap(pixels_);
    std::vector<std::uint8_t>().swap(encoded_);
}

std::shared_ptr<Texture> ResourceLoader<Texture>::Decode(std::vector<std::uint8_t>&& bytes,
                                                         std::string_view, std::string* problem) {
    // Shipped pictures wait for their first reader: a headless run never draws most of them.
    std::shared_ptr<Texture> texture = Texture::DecodeOnFirstUse(std::move(bytes));
    if (!texture) *problem = "is not an image";
    return texture;
}

}  // namespace platform
