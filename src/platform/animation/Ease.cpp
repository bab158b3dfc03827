/*
 * Turns linear progress into eased progress without keeping any state between calls. Evaluate pins
 * the ends and hands the inside to Shape; EvaluateFlash first folds t into a triangle wave and
 * passes that through the same Shape, which is why the flash values share cases with their linear
 * and quad counterparts.
 */
#include "platform/animation/Ease.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace platform {
namespace {

// The usual back overshoot: about 10 % past the target.
constexpr float kBackOvershoot = 1.70158f;

// Two mirrored halves that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
float InOutQuad(float t) {
    if (t < 0.5f) return 2.0f * t * t;
    float r = 1.0f - t;
    return 1.0f - 2.0f * r * r;
}

float InOutCubic(float t) {
    if (t < 0.5f) return 4.0f * t * t * t;
    float r = 1.0f - t;
    return 1.0f - 4.0f * r * r * r;
}

// r runs from -1 to 0, so the cubic term pulls down while the square term pushes up: t = 0.5 gives
// 1 - 0.338 + 0.425, about 1.088.
float OutBack(float t) {
    float r = t - 1.0f;
    return 1.0f + (kBackOvershoot + 1.0f) * r * r * r + kBackOvershoot * r * r;
}

bool IsFlash(Ease ease) {
    return ease == Ease::Flash || ease == Ease::InFlash || ease == Ease::OutFlash ||
           ease == Ease::InOutFlash;
}

// The triangle wave under the flash curves: rises on odd steps, falls on even ones.
float FlashWave(float t, int flashes) {
    float scaled = t * static_cast<float>(flashes);
    // Rounding up puts a boundary in the step that ends there: with 2 flashes, t = 1 is step 2
    // with u = 1, which falls to 0.
    int step = std::max(1, static_cast<int>(std::ceil(scaled)));
    float u = scaled - static_cast<float>(step - 1);
    return step % 2 == 1 ? u : 1.0f - u;
}

float Shape(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
        case Ease::Flash:
            return t;
        case Ease::InQuad:
        case Ease::InFlash:
            return t * t;
        case Ease::OutQuad:
        case Ease::OutFlash:
            return t * (2.0f - t);
        case Ease::InOutQuad:
        case Ease::InOutFlash:
            return InOutQuad(t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float r = 1.0f - t;
            return 1.0f - r * r * r;
        }
        case Ease::InOutCubic:
            return InOutCubic(t);
        case Ease::OutBack:
            return OutBack(t);
    }
    assert(false && "Evaluate: unknown Ease value");
    return t;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // Pinned ends: rounding in the polynomials must not keep a tween off its target.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return Shape(ease, t);
}

float EvaluateFlash(Ease ease, float t, int flashes) {
    assert(IsFlash(ease) && "EvaluateFlash takes Flash, InFlash, OutFlash or InOutFlash");
    assert(flashes >= 1 && "EvaluateFlash needs at least one flash");
    if (!IsFlash(ease)) return Evaluate(ease, t);
    flashes = std::max(1, flashes);
    t = std::clamp(t, 0.0f, 1.0f);
    float wave = FlashWave(t, flashes);
    // Pins the wave rather than t, since an even number of flashes brings t = 1 here as 0.
    if (wave <= 0.0f) return 0.0f;
    if (wave >= 1.0f) return 1.0f;
    return Shape(ease, wave);
}

}  // namespace platform
