#include "desktop/DrawBatcher.h"

#include <algorithm>
#include <cassert>

namespace desktop {
namespace {

bool Overlap(const platform::Rect& a, const platform::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

bool Overlaps(const DrawBatch& batch, const platform::Rect& bounds) {
    return std::any_of(batch.bounds.begin(), batch.bounds.end(),
                       [&](const platform::Rect& r) { return Overlap(r, bounds); });
}

}  // namespace

void DrawBatcher::Add(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                      const platform::Rect& bounds, SDL_BlendMode blend) {
    assert(vertices.size() % 3 == 0 && "DrawBatcher: vertices come in whole triangles");
    if (vertices.empty()) return;
    // Walk back from the newest batch: the first one with our texture takes us, unless a
    // batch we would have to jump over covers part of our rectangle.
    DrawBatch* target = nullptr;
    for (auto it = batches_.rbegin(); it != batches_.rend(); ++it) {
        if (it->texture == texture && (!texture || it->blend == blend)) {
            target = &*it;
            break;
        }
        if (Overlaps(*it, bounds)) break;
    }
    if (!target) {
        batches_.push_back(DrawBatch{texture, blend, {}, {}});
        target = &batches_.back();
    }
    target->vertices.insert(target->vertices.end(), vertices.begin(), vertices.end());
    target->bounds.push_back(bounds);
}

void DrawBatcher::Flush(SDL_Renderer* renderer) {
    for (const DrawBatch& batch : batches_) {
        // SDL takes the texture's blend mode as each draw is queued.
        if (batch.texture) SDL_SetTextureBlendMode(batch.texture, batch.blend);
        SDL_RenderGeometry(renderer, batch.texture, batch.vertices.data(),
                           static_cast<int>(batch.vertices.size()), nullptr, 0);
    }
    batches_.clear();
}

}  // namespace desktop
