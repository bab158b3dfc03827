#pragma once
// The frame function: one frame of the whole engine, in one order, read top to bottom in
// Frame::Run.
//
//   time → input (queued front-end input, then HTTP completions and the test ad
//   network's answers and events) → physics and trigger events → Start for new components
//   → Update → routines → delayed calls → animation (its events, the hand-placement pass)
//   → tweens → LateUpdate → render → audio mix → end of frame (destroy queue, then a
//   pending scene change)
//
// The front-end hooks in at a phase with AddStep. The desktop draws the scene at the render
// step (desktop::RenderStep), so the picture shows the frame's state before its destroy queue
// and scene change run; reading screenshots back and presenting wait until Run has returned,
// since they only show what was drawn. Headless nothing is drawn. Steps run in the order they
// were added; a step may add or remove steps (the change counts from the next time that phase
// runs).
//
// The object and scene store (World) lives in core and knows none of the subsystems; this
// room is the one place that calls them all. Main thread only.

#include <functional>

namespace platform {

enum class FramePhase { Input, Physics, Animation, Tweens, Render, Count };

class Frame {
public:
    // Runs one frame that advances the clock by `unscaledDelta` seconds.
    static void Run(float unscaledDelta);

    // `step` runs at `phase` of every frame until removed; returns its id.
    static int AddStep(FramePhase phase, std::function<void()> step);
    static void RemoveStep(int id);
    // Removes every step (engine reset).
    static void ClearSteps();

private:
    static void RunSteps(FramePhase phase);
};

}  // namespace platform
