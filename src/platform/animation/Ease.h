#pragma once
// Easing curves for tweens: progress 0..1 in, eased progress out.
//
// Every curve maps 0 to 0 and 1 to 1 exactly, so a tween lands on its target; inputs outside
// 0..1 are clamped. OutBack overshoots past 1 on the way (by about 10 %).
//
// The flash family splits the time into `flashes` equal steps that alternate between rising
// (0 → 1) and falling (1 → 0), and shapes each step with the quad curve of its kind:
//   step i = ceil(t · flashes) (at least 1), u = t · flashes − (i − 1) in 0..1,
//   s = u on odd steps, 1 − u on even steps,
//   Flash: s, InFlash: s², OutFlash: s · (2 − s), InOutFlash: the in-out quad of s.
// An even number of flashes ends back at 0 (a blink); the enum values use one flash, where the
// family reduces to Linear, InQuad, OutQuad and InOutQuad.

namespace platform {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    OutBack,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash
};

// The eased progress of `ease` at `t`.
float Evaluate(Ease ease, float t);

// A flash curve (Flash, InFlash, OutFlash or InOutFlash) with `flashes` steps (at least 1).
float EvaluateFlash(Ease ease, float t, int flashes);

}  // namespace platform
