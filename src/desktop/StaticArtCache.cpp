#include "desktop/StaticArtCache.h"

#include <bit>
#include <string>

#include "platform/core/Log.h"

namespace desktop {
namespace {

// Room round the run, so a rounded edge never falls off its picture.
constexpr float kMargin = 1.0f;

}  // namespace

StaticArtCache::~StaticArtCache() {
    Release();
}

void StaticArtCache::Release() {
    if (run_.texture) SDL_DestroyTexture(run_.texture);
    run_ = CachedRun{};
    key_.clear();
    unavailable_ = false;
}

glm::vec2 StaticArtCache::ScreenCorner(const CachedRun& run, glm::vec2 lo) {
    return run.screenOrigin + glm::round(lo - run.drawnAt);
}

const CachedRun* StaticArtCache::Get(SDL_Renderer* renderer, std::vector<float> key, glm::vec2 lo,
                                     glm::vec2 hi, glm::vec2 output, const DrawRun& draw) {
    if (key != key_) {
        key_ = std::move(key);
        unavailable_ = !Redraw(renderer, lo, hi, output, draw);
    }
    return unavailable_ ? nullptr : &run_;
}

bool StaticArtCache::Redraw(SDL_Renderer* renderer, glm::vec2 lo, glm::vec2 hi, glm::vec2 output,
                            const DrawRun& draw) {
    CachedRun& run = run_;
    const glm::vec2 origin = glm::floor(lo) - kMargin;
    glm::ivec2 size(glm::ceil(hi - origin + kMargin));
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    // SDL's software renderer copies an upright quad as a blit whose source rectangle it
    // takes back out of the texture coordinates: only a power-of-two size keeps those exact,
    // where any other may stretch the copy by a row.
    if (info.flags & SDL_RENDERER_SOFTWARE)
        size = {std::bit_ceil(static_cast<unsigned>(size.x)),
                std::bit_ceil(static_cast<unsigned>(size.y))};
    const bool fits = (info.max_texture_width == 0 || size.x <= info.max_texture_width) &&
                      (info.max_texture_height == 0 || size.y <= info.max_texture_height) &&
                      static_cast<float>(size.x) * static_cast<float>(size.y) <=
                          kMostOutputAreas * output.x * output.y;
    if (!fits || !SDL_RenderTargetSupported(renderer) || size.x <= 0 || size.y <= 0) {
        // A larger picture would cost more memory than its tiles cost time.
        if (run.texture) SDL_DestroyTexture(run.texture);
        run = CachedRun{};
        return false;
    }
    if (run.texture && run.size != size) {
        SDL_DestroyTexture(run.texture);
        run.texture = nullptr;
    }
    if (!run.texture) {
        run.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_TARGET, size.x, size.y);
        if (!run.texture) {
            platform::Log::Warning(std::string("Floors are drawn tile by tile: ") + SDL_GetError());
            return false;
        }
        // Opaque art: copying it over the floor needs no blend.
        SDL_SetTextureBlendMode(run.texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(run.texture, SDL_ScaleModeNearest);
    }
    run.size = size;
    run.screenOrigin = origin;
    run.drawnAt = lo;

    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
    SDL_SetRenderTarget(renderer, run.texture);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    DrawBatcher batcher;
    run.corners = draw(batcher, origin);
    batcher.Flush(renderer);
    SDL_SetRenderTarget(renderer, previous);
    SDL_SetRenderDrawColor(renderer, r, g, b, a);
    ++redraws_;
    return true;
}

}  // namespace desktop
