#include "platform/render/Texture.h"

#include <cassert>
#include <limits>
#include <string>
#include <utility>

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

std::vector<std::uint8_t> Texture::ReplacePixels(int width, int height,
                                                 std::vector<std::uint8_t> rgba) {
    assert(width >= 0 && height >= 0 && "a texture cannot have a negative size");
    assert(rgba.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4 &&
           "a texture needs four bytes per pixel");
    width_ = width;
    height_ = height;
    std::swap(pixels_, rgba);
    ++version_;
    return rgba;
}

std::shared_ptr<Texture> Texture::Decode(std::span<const std::uint8_t> bytes) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        Log::Warning("texture: no image data to decode");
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

std::shared_ptr<Texture> ResourceLoader<Texture>::Decode(std::span<const std::uint8_t> bytes,
                                                         std::string_view, std::string* problem) {
    std::shared_ptr<Texture> texture = Texture::Decode(bytes);
    if (!texture) *problem = "is not an image";
    return texture;
}

}  // namespace platform
