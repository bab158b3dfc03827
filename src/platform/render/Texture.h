#pragma once
// A decoded image held in memory: width × height pixels, four bytes each (red, green, blue,
// alpha), rows from the top. The texture owns its pixels; views share it by pointer.
//
// A texture made from file bytes with DecodeOnFirstUse knows its size from the image's header
// and decodes its pixels the first time they are read; it keeps the (much smaller) file bytes,
// so the decoded pixels can be dropped again once a copy of them lives elsewhere (the GPU).
// Like every other use of a texture, that happens on the main thread.
//
// The object that made a texture decides when it ends: Release() frees the pixels at once, and
// every view still holding the texture then draws nothing instead of an old picture.

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/ResourceLoader.h"

namespace platform {

class Texture {
public:
    // Images larger than this on either side are refused, so a hostile file cannot make the
    // decoder allocate gigabytes.
    static constexpr int kMaxSide = 8192;
    // And no more pixels than a 4096 × 4096 image (64 MiB decoded), whatever its shape.
    static constexpr std::int64_t kMaxPixels = 4096LL * 4096LL;

    // `rgba` holds exactly width * height * 4 bytes.
    Texture(int width, int height, std::vector<std::uint8_t> rgba);

    // Decodes PNG or JPEG bytes; null (and one warning) for anything else, a damaged or cut-off
    // image (a PNG without its closing chunk, a JPEG without its end marker) or one beyond
    // kMaxSide or kMaxPixels. An image is taken whole or not at all.
    static std::shared_ptr<Texture> Decode(std::span<const std::uint8_t> bytes);
    // The same checks, size and refusals as Decode, but the pixels are decoded on first read.
    static std::shared_ptr<Texture> DecodeOnFirstUse(std::span<const std::uint8_t> bytes);
    // The same, keeping the bytes handed over instead of a copy.
    static std::shared_ptr<Texture> DecodeOnFirstUse(std::vector<std::uint8_t>&& bytes);

    int Width() const { return width_; }
    int Height() const { return height_; }
    std::span<const std::uint8_t> Pixels() const;
    // The four bytes of one pixel; x and y must lie inside the image.
    std::span<const std::uint8_t, 4> PixelAt(int x, int y) const;

    // Puts new pixels in place, for textures whose picture changes (video frames); `rgba`
    // holds width * height * 4 bytes, and 0 × 0 empties the texture. Returns the old pixels so
    // a producer can reuse the buffer.
    std::vector<std::uint8_t> ReplacePixels(int width, int height, std::vector<std::uint8_t> rgba);
    // Rises with every ReplacePixels: whoever keeps a copy of the pixels (the renderer's
    // uploaded texture) knows when it is stale.
    std::uint64_t Version() const { return version_; }
    // Frees the pixels; the texture is 0 × 0 from then on. Harmless when already released.
    void Release();
    bool IsReleased() const { return released_; }

    // Whether the pixels are in memory now; false only for a texture waiting to decode.
    bool IsDecoded() const;
    // Frees the decoded pixels of a texture that can decode them again from its file bytes (a
    // later read does); a no-op for any other texture.
    void DropDecodedPixels();

private:
    bool HasEncodedBytes() const { return !encoded_.empty(); }
    void DecodeNow() const;

    int width_;
    int height_;
    // Filled on first read for a texture waiting to decode, hence mutable.
    mutable std::vector<std::uint8_t> pixels_;
    std::vector<std::uint8_t> encoded_;
    std::uint64_t version_ = 0;
    bool released_ = false;
};

// Textures come from ".png", ".jpg" or ".jpeg" files; one decoded copy is shared.
template <>
struct ResourceLoader<Texture> {
    static constexpr std::array<std::string_view, 3> kExtensions{".png", ".jpg", ".jpeg"};
    static constexpr std::uintmax_t kLargestFile = std::numeric_limits<std::uintmax_t>::max();
    static constexpr std::string_view kTooLarge = "is too large for an image";
    static constexpr bool kShared = true;
    static std::shared_ptr<Texture> Decode(std::vector<std::uint8_t>&& bytes, std::string_view path,
                                           std::string* problem);
};

}  // namespace platform
