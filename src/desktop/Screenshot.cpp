/*
 * Turns what the renderer currently holds into a PNG in memory and writes it through Storage. Save
 * reads, encodes and writes in that order and stops with a warning at the first step that fails.
 * Between the steps the picture is a plain vector of four-byte RGBA pixels with no padding between
 * rows, a layout that both the reading and the encoding assume.
 */
#include "desktop/Screenshot.h"

#include <span>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

#include "platform/core/Log.h"
#include "platform/io/Storage.h"

namespace desktop {
namespace {

// The encoder's output callback; `context` is the vector that EncodePng passes in. It appends, so
// the result is right however many pieces the encoder delivers.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> Screenshot::ReadPixels(SDL_Renderer* renderer, int& width,
                                                                int& height) {
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 || height <= 0) {
        platform::Log::Warning(std::string("Screenshot: no output size: ") + SDL_GetError());
        return std::nullopt;
    }
    // The cast comes first so that the whole product is computed in size_t, not int. A 1920x1080
    // output takes 8,294,400 bytes.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    // A null rectangle reads the whole target. RGBA32 names the byte order in memory, so red comes
    // first on any endianness, as the encoder expects.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) !=
        0) {
        platform::Log::Warning(std::string("Screenshot: pixels cannot be read: ") + SDL_GetError());
        return std::nullopt;
    }
    // The window is opaque; some drivers leave the alpha channel undefined.
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return rgba;
}

std::vector<std::uint8_t> Screenshot::EncodePng(const std::vector<std::uint8_t>& rgba, int width,
                                                int height) {
    std::vector<std::uint8_t> png;
    // On failure anything already collected is dropped, so an empty vector is the one failure sign
    // that Save has to test.
    if (!stbi_write_png_to_func(AppendBytes, &png, width, height, 4, rgba.data(), width * 4))
        png.clear();
    return png;
}

bool Screenshot::Save(SDL_Renderer* renderer, const std::string& path) {
    int width = 0, height = 0;
    std::optional<std::vector<std::uint8_t>> rgba = ReadPixels(renderer, width, height);
    if (!rgba) return false;
    std::vector<std::uint8_t> png = EncodePng(*rgba, width, height);
    if (png.empty()) {
        platform::Log::Warning("Screenshot: the picture cannot be encoded");
        return false;
    }
    if (!platform::Storage::WriteBytes(path, std::span<const std::uint8_t>(png))) {
        platform::Log::Warning("Screenshot: '" + path + "' cannot be written");
        return false;
    }
    platform::Log::Info("Screenshot " + std::to_string(width) + "x" + std::to_string(height) +
                        " saved to " + path);
    return true;
}

}  // namespace desktop
