#pragma once
// Groups triangles into as few SDL draw calls as the picture allows.
//
// Every texture change is a new draw call, and a UI alternates between plain panels and text
// textures, so drawing items strictly in order costs a call per item. An item may instead join
// an earlier batch with the same texture as long as nothing drawn since that batch overlaps
// it: the pixels come out the same, because only overlapping draws depend on their order.
// Overlap is judged by bounding rectangles, which is conservative.

#include <vector>

#include <SDL.h>

#include "platform/ui/Rect.h"

namespace desktop {

struct DrawBatch {
    SDL_Texture* texture = nullptr;  // null: plain colour
    // How the texture is drawn: one texture serves blended and opaque draws (a whole copy of
    // the world's atlas per blend mode would cost its memory twice).
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> vertices;  // triangle list
    std::vector<platform::Rect> bounds;
};

class DrawBatcher {
public:
    // `vertices` holds whole triangles; `bounds` encloses them in screen pixels.
    void Add(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
             const platform::Rect& bounds, SDL_BlendMode blend = SDL_BLENDMODE_BLEND);
    const std::vector<DrawBatch>& Batches() const { return batches_; }
    // Issues one SDL_RenderGeometry per batch, in order, then forgets them.
    void Flush(SDL_Renderer* renderer);
    void Clear() { batches_.clear(); }

private:
    std::vector<DrawBatch> batches_;
};

}  // namespace desktop
