/*
 * Hands the texture and its coordinate window to the draw item unchanged.
 */
#include "platform/ui/RawImage.h"

#include "platform/ui/UiDrawList.h"

namespace platform {

void RawImage::Describe(UiDrawItem& item) const {
    item.kind = UiDrawKind::RawImage;
    item.texture = texture_;
    item.uvRect = uvRect_;
}

}  // namespace platform
