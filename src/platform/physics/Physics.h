#pragma once
// Trigger events from overlapping colliders, once per frame in the frame's physics step.
//
// Each step finds every overlapping pair of enabled colliders on active objects where at least
// one is a trigger, and compares it with the previous step's set: new pairs get
// OnTriggerEnter, pairs still overlapping OnTriggerStay, pairs gone OnTriggerExit. Both sets
// are sorted by the colliders' creation order, so events come in the same order every run.
// A collider that is disabled or deactivated leaves its pairs at the next step (exit to the
// sides still active); a destroyed one leaves silently, as there is no collider left to name.
// Callbacks may create, move or destroy objects; what they change is seen by the next step.

#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"

namespace platform {

class Collider;

class Physics {
public:
    static void Step();
    static void Reset();
    // How many pairs overlap since the last step (tests, debug overlay).
    static std::size_t PairCount();
    // The enabled colliders on active objects, in the order they were enabled.
    static std::vector<Collider*> EnabledColliders();
    // Changes whenever a collider is enabled or disabled.
    static std::uint64_t EnabledVersion();

private:
    friend class Collider;
    static void Register(Collider& collider);
    static void Unregister(Collider& collider);
};

}  // namespace platform
