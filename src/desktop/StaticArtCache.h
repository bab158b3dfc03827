#pragma once
// Floors and walls drawn once instead of every frame.
//
// They are hundreds of tiles in a few dozen shapes that stay where they are, and a rasteriser
// like llvmpipe pays for every small quad. So all of them (opaque tiled art) are drawn, white
// and in their draw order, into one picture at the world's scale, and a frame shows each
// shape as one quad out of it, in its own place in the draw order, tinted by the light like
// its tiles were. Where a later shape covers an earlier one, the earlier one's quad shows
// the later one's pixels: they are painted over again when the later one's turn comes, so
// the frame ends the same, and one picture costs the memory of one instead of one per layer.
//
// The picture is drawn again only when what it holds changes: a shape moved, turned, resized,
// came or went, or the scale (window size, camera zoom) changed; the caller puts all of that
// in the key. The camera's drift moves the quads by whole pixels, not the picture: it keeps
// the sub-pixel phase it was made at, so a tile edge may land a pixel off against drawing it
// directly, but the tiles never crack. At the same phase it matches the tiles drawn directly,
// seam for seam: its points are the very screen pixels less a whole number.
//
// A picture too large to keep (zoomed far in) or a renderer without render targets gives
// none: the caller then draws the shapes themselves.

#include <array>
#include <cstddef>
#include <functional>
#include <vector>

#include <SDL.h>
#include <glm/glm.hpp>

#include "desktop/DrawBatcher.h"

namespace desktop {

// The picture and where it was drawn from.
struct CachedRun {
    SDL_Texture* texture = nullptr;
    glm::ivec2 size{0};
    // The screen pixel the picture's corner lay on when drawn, and the run's top-left
    // corner on screen then (not on the pixel grid).
    glm::vec2 screenOrigin{0.0f};
    glm::vec2 drawnAt{0.0f};
    // Each shape's art corners in the picture, rounded as its tiles were.
    std::vector<std::array<glm::vec2, 4>> corners;
};

class StaticArtCache {
public:
    // Draws the tiles (white) into the batcher, each point at its screen pixel less
    // `screenOrigin`, and gives each shape's rounded corners there.
    using DrawRun =
        std::function<std::vector<std::array<glm::vec2, 4>>(DrawBatcher&, glm::vec2 screenOrigin)>;
    // No picture may hold more than this many times the output's pixels.
    static constexpr float kMostOutputAreas = 2.0f;

    StaticArtCache() = default;
    ~StaticArtCache();
    StaticArtCache(const StaticArtCache&) = delete;
    StaticArtCache& operator=(const StaticArtCache&) = delete;

    // The picture of the shapes covering screen pixels `lo`..`hi` now, drawn again through
    // `draw` when `key` differs from the one it was drawn for. Null when it cannot be kept.
    const CachedRun* Get(SDL_Renderer* renderer, std::vector<float> key, glm::vec2 lo, glm::vec2 hi,
                         glm::vec2 output, const DrawRun& draw);
    // Where the picture lands on screen now that its top-left corner is at `lo`: moved by
    // whole pixels, as far as the view drifted since it was drawn.
    static glm::vec2 ScreenCorner(const CachedRun& run, glm::vec2 lo);
    // How many times the picture was drawn.
    std::size_t Redraws() const { return redraws_; }
    bool Holding() const { return run_.texture != nullptr; }
    // Destroys the picture (before its SDL renderer goes, or when nothing is cached).
    void Release();

private:
    bool Redraw(SDL_Renderer* renderer, glm::vec2 lo, glm::vec2 hi, glm::vec2 output,
                const DrawRun& draw);

    CachedRun run_;
    std::vector<float> key_;
    bool unavailable_ = false;  // too large, or the renderer could not make it
    std::size_t redraws_ = 0;
};

}  // namespace desktop
