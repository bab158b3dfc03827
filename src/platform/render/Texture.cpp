#include "platform/render/Texture.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <limits>
#include <string>

// Only the two formats the game ships and downloads; every other decoder stays out of the
// binary and out of reach of downloaded bytes.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 8192
#include <stb/stb_image.h>

#include "platform/core/Log.h"

namespace platform {
namespace {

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

// Starts with the start-of-image marker and ends with the end-of-image marker; the decoder
// shows a cut-off JPEG's missing part as grey instead of failing.
bool IsCompleteJpeg(std::span<const std::uint8_t> bytes) {
    constexpr std::array<std::uint8_t, 3> kStart{0xff, 0xd8, 0xff};
    if (!StartsWith(bytes, kStart) || bytes.size() < 4) return false;
    return bytes[bytes.size() - 2] == 0xff && bytes[bytes.size() - 1] == 0xd9;
}

// Why the bytes cannot become a texture, or an empty text when they can be decoded.
std::string Refusal(std::span<const std::uint8_t> bytes) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return "no image data to decode";
    if (!IsCompletePng(bytes) && !IsCompleteJpeg(bytes)) return "not a whole PNG or JPEG image";
    int width = 0;
    int height = 0;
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

}  // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(width), height_(height), pixels_(std::move(rgba)) {
    assert(width >= 0 && height >= 0 && "a texture cannot have a negative size");
    assert(pixels_.size() ==
               static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4 &&
           "a texture needs four bytes per pixel");
}

std::shared_ptr<Texture> Texture::Decode(std::span<const std::uint8_t> bytes) {
    if (std::string refusal = Refusal(bytes); !refusal.empty()) {
        Log::Warning("texture: " + refusal);
        return nullptr;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    StbiPixels decoded;
    decoded.data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width,
                                         &height, &channels, 4);
    if (decoded.data == nullptr) {
        Log::Warning(std::string("texture: not a PNG or JPEG image (") + stbi_failure_reason() +
                     ")");
        return nullptr;
    }
    std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    std::vector<std::uint8_t> rgba(decoded.data, decoded.data + size);
    return std::make_shared<Texture>(width, height, std::move(rgba));
}

std::span<const std::uint8_t, 4> Texture::PixelAt(int x, int y) const {
    assert(x >= 0 && x < width_ && y >= 0 && y < height_ && "pixel outside the texture");
    std::size_t offset = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                          static_cast<std::size_t>(x)) *
                         4;
    return std::span<const std::uint8_t, 4>(pixels_.data() + offset, 4);
}

void Texture::Release() {
    released_ = true;
    width_ = 0;
    height_ = 0;
    std::vector<std::uint8_t>().swap(pixels_);
}

std::shared_ptr<Texture> ResourceLoader<Texture>::Decode(std::span<const std::uint8_t> bytes,
                                                         std::string_view, std::string* problem) {
    std::shared_ptr<Texture> texture = Texture::Decode(bytes);
    if (!texture) *problem = "is not an image";
    return texture;
}

}  // namespace platform
