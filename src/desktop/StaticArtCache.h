#pragma once
// Floors and walls drawn once instead of every frame.
//
// They are hundreds of tiles in a few dozen shapes that stay where they are, and a rasteriser
// like llvmpipe pays for every small quad. So each run of them (shapes next to one another in
// draw order, all opaque tiled art) is drawn into a texture of its own at the world's scale,
// white, and a frame shows it with one quad per shape, placed by the camera and tinted by the
// light like the tiles were. A run is drawn again only when what it holds changes: a shape
// moved, turned, resized, came or went, or the scale (window size, camera zoom) changed; the
// caller puts all of that in the run's key. The camera's drift moves the quads by whole
// pixels, not the pictures: a picture keeps the sub-pixel phase it was made at, so a tile edge
// may land a pixel off against drawing it directly, but the tiles never crack. Drawn at the
// same phase the picture matches the tiles drawn directly, seam for seam: its points are
// the very screen pixels less a whole number.
//
// A run too large to keep (zoomed far in) or a renderer without render targets gets no
// picture: the caller then draws the shapes themselves.

#include <array>
#include <cstddef>
#include <functional>
#include <vector>

#include <SDL.h>
#include <glm/glm.hpp>

#include "desktop/DrawBatcher.h"

namespace desktop {

// A run's picture and where it was drawn from.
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
    // Draws a run's tiles (white) into the batcher, each point at its screen pixel less
    // `screenOrigin`, and gives each shape's rounded corners there.
    using DrawRun =
        std::function<std::vector<std::array<glm::vec2, 4>>(DrawBatcher&, glm::vec2 screenOrigin)>;
    // No picture may hold more than this many times the output's pixels.
    static constexpr float kMostOutputAreas = 2.0f;

    StaticArtCache() = default;
    ~StaticArtCache();
    StaticArtCache(const StaticArtCache&) = delete;
    StaticArtCache& operator=(const StaticArtCache&) = delete;

    // This frame's run `index`, covering screen pixels `lo`..`hi` now. Drawn again through
    // `draw` when `key` differs from the one it was drawn for. Null when the run cannot be
    // kept.
    const CachedRun* Get(SDL_Renderer* renderer, std::size_t index, std::vector<float> key,
                         glm::vec2 lo, glm::vec2 hi, glm::vec2 output, const DrawRun& draw);
    // Where a run's picture lands on screen now that its top-left corner is at `lo`: moved
    // by whole pixels, as far as the view drifted since it was drawn.
    static glm::vec2 ScreenCorner(const CachedRun& run, glm::vec2 lo);
    // Drops the pictures of runs from `count` on (the frame had fewer).
    void KeepRuns(std::size_t count);
    // How many times a run was drawn into its picture.
    std::size_t Redraws() const { return redraws_; }
    std::size_t RunCount() const { return runs_.size(); }
    // Destroys the textures (before their SDL renderer goes).
    void Release();

private:
    struct Slot {
        CachedRun run;
        std::vector<float> key;
        bool tooLarge = false;
    };
    bool Redraw(SDL_Renderer* renderer, Slot& slot, glm::vec2 lo, glm::vec2 hi, glm::vec2 output,
                const DrawRun& draw);

    std::vector<Slot> runs_;
    std::size_t redraws_ = 0;
};

}  // namespace desktop
