#pragma once
// A decoded image held in memory: width × height pixels, four bytes each (red, green, blue,
// alpha), rows from the top. The texture owns its pixels; views share it by pointer.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace platform {

class Texture {
public:
    // Images larger than this on either side are refused, so a hostile file cannot make the
    // decoder allocate gigabytes.
    static constexpr int kMaxSide = 8192;

    // `rgba` holds exactly width * height * 4 bytes.
    Texture(int width, int height, std::vector<std::uint8_t> rgba);

    // Decodes PNG or JPEG bytes; null (and one warning) for anything else, a damaged image or
    // one beyond kMaxSide.
    static std::shared_ptr<Texture> Decode(std::span<const std::uint8_t> bytes);

    int Width() const { return width_; }
    int Height() const { return height_; }
    std::span<const std::uint8_t> Pixels() const { return pixels_; }
    // The four bytes of one pixel; x and y must lie inside the image.
    std::span<const std::uint8_t, 4> PixelAt(int x, int y) const;

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace platform
