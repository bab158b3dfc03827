/*
 * Keeps both font sizes at 1 or more and copies the label's settings into a draw item whose
 * rectangle and colour ItemFor has already filled in.
 */
#include "platform/ui/Text.h"

#include <algorithm>

#include "platform/ui/UiDrawList.h"

namespace platform {

void Text::SetFontSize(int size) {
    fontSize_ = std::max(size, 1);
}

void Text::SetMinFontSize(int size) {
    minFontSize_ = std::max(size, 1);
}

void Text::Describe(UiDrawItem& item) const {
    item.kind = UiDrawKind::Text;
    item.text = text_;
    item.fontSize = fontSize_;
    item.minFontSize = minFontSize_;
    item.alignment = alignment_;
    item.bestFit = bestFit_;
    item.wrap = wrap_;
}

}  // namespace platform
