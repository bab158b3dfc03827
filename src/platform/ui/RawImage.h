#pragma once
// A texture drawn as it is, through a window of texture coordinates: video frames, downloaded
// creatives, anything that is not a sprite of the game's atlas.

#include <memory>

#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"

namespace platform {

class Texture;

class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }
    // In 0..1 texture coordinates; the default shows the whole texture.
    Rect uvRect() const { return uvRect_; }
    void SetUvRect(Rect uv) { uvRect_ = uv; }

    void Describe(UiDrawItem& item) const override;

private:
    std::shared_ptr<Texture> texture_;
    Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace platform
