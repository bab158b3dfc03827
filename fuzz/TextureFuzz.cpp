// Arbitrary bytes into the image decoder that downloaded creatives go through. Besides the
// sanitizers' findings, a texture that comes out must be a whole PNG or JPEG within the size
// limits, with exactly four bytes for each of its pixels.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "platform/core/Log.h"
#include "platform/render/Texture.h"

namespace {

void Require(bool condition, const char* broken) {
    if (condition) return;
    std::fprintf(stderr, "texture_fuzz: %s\n", broken);
    std::abort();
}

bool StartsLikeAnImage(std::span<const std::uint8_t> bytes) {
    const bool png = bytes.size() >= 8 && bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N' &&
                     bytes[3] == 'G';
    const bool jpeg = bytes.size() >= 4 && bytes[0] == 0xff && bytes[1] == 0xd8;
    return png || jpeg;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        platform::Log::SetStandardErrorEnabled(false);
        return true;
    }();
    (void)quiet;
    std::span<const std::uint8_t> bytes(data, size);
    auto texture = platform::Texture::Decode(bytes);
    if (!texture) return 0;
    Require(StartsLikeAnImage(bytes), "something other than a PNG or JPEG decoded");
    Require(texture->Width() > 0 && texture->Height() > 0, "an empty image decoded");
    Require(texture->Width() <= platform::Texture::kMaxSide &&
                texture->Height() <= platform::Texture::kMaxSide,
            "an image beyond the side limit decoded");
    Require(static_cast<std::int64_t>(texture->Width()) * texture->Height() <=
                platform::Texture::kMaxPixels,
            "an image beyond the pixel budget decoded");
    Require(texture->Pixels().size() ==
                static_cast<std::size_t>(texture->Width()) * texture->Height() * 4,
            "a texture's pixels do not match its size");
    texture->Release();
    Require(texture->Pixels().empty() && texture->IsReleased(), "a released texture kept pixels");
    return 0;
}
