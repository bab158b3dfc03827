#pragma once
// Saves what the renderer has drawn as a PNG.
//
// Call it after drawing and before presenting: after SDL_RenderPresent the back buffer's
// content is undefined (and on some drivers already the next frame's). The file is replaced
// atomically, so a watcher never reads half a picture.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

namespace desktop {

class Screenshot {
public:
    // RGBA bytes of the renderer's whole output, rows from the top; empty on failure (logged).
    static std::optional<std::vector<std::uint8_t>> ReadPixels(SDL_Renderer* renderer, int& width,
                                                               int& height);
    static std::vector<std::uint8_t> EncodePng(const std::vector<std::uint8_t>& rgba, int width,
                                               int height);
    // Reads, encodes and writes; false (logged) when any step fails.
    static bool Save(SDL_Renderer* renderer, const std::string& path);
};

}  // namespace desktop
