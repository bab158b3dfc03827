#pragma once
// A sprite (or a plain colour) drawn into the rectangle, whole or partly filled.
//
// A filled image shows fillAmount of itself: a horizontal fill grows from the left or right
// edge, a vertical one from the bottom or top, a radial one sweeps a full turn starting at the
// origin's edge (clockwise unless told otherwise). Health bars and cooldown rings use it.

#include "platform/ui/Graphic.h"
#include "platform/render/Sprite.h"

namespace platform {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Horizontal fills start Left or Right, vertical ones Bottom or Top, radial ones at any edge.
enum class FillOrigin { Left, Right, Bottom, Top };

class Image : public Graphic {
public:
    const Sprite& sprite() const { return sprite_; }
    void SetSprite(Sprite sprite) { sprite_ = std::move(sprite); }
    ImageType type() const { return type_; }
    void SetType(ImageType type) { type_ = type; }

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);
    FillMethod fillMethod() const { return fillMethod_; }
    // An origin the new method cannot start from goes back to that method's first one.
    void SetFillMethod(FillMethod method);
    FillOrigin fillOrigin() const { return fillOrigin_; }
    // An origin the current method cannot start from is refused with a warning.
    void SetFillOrigin(FillOrigin origin);
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

    static bool Accepts(FillMethod method, FillOrigin origin);

    void Describe(UiDrawItem& item) const override;

private:
    Sprite sprite_;
    ImageType type_ = ImageType::Simple;
    float fillAmount_ = 1.0f;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    FillOrigin fillOrigin_ = FillOrigin::Left;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
};

}  // namespace platform
