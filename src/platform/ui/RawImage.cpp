#include "platform/ui/RawImage.h"

#include "platform/render/Texture.h"
#include "platform/ui/UiDrawList.h"

namespace platform {

void RawImage::Describe(UiDrawItem& item) const {
    item.kind = UiDrawKind::RawImage;
    // A texture its owner released shows as nothing, never as what it held before.
    item.texture = texture_ && !texture_->IsReleased() ? texture_ : nullptr;
    item.uvRect = uvRect_;
}

}  // namespace platform
