#pragma once
// A label: a string set in the rectangle at a font size, aligned to one of nine anchors.
//
// The UI model keeps the properties; the front-end measures and sets the glyphs. Best fit asks
// it to shrink the size (down to minFontSize) until the string fits; wrapping breaks lines at
// the rectangle's width, otherwise lines run past it.

#include <string>

#include "platform/ui/Graphic.h"

namespace platform {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    int fontSize() const { return fontSize_; }
    // At least 1.
    void SetFontSize(int size);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
    bool bestFit() const { return bestFit_; }
    void SetBestFit(bool bestFit) { bestFit_ = bestFit; }
    int minFontSize() const { return minFontSize_; }
    void SetMinFontSize(int size);
    bool wrap() const { return wrap_; }
    void SetWrap(bool wrap) { wrap_ = wrap; }

    void Describe(UiDrawItem& item) const override;

private:
    std::string text_;
    int fontSize_ = 14;
    int minFontSize_ = 10;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool bestFit_ = false;
    bool wrap_ = true;
};

}  // namespace platform
