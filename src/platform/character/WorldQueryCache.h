#pragma once
// What the character package asks of the world each frame: the solid walls and the objects
// under a tag, gathered once instead of once per character.
//
// The walls come from the physics step's list of enabled colliders and are kept until a
// collider is enabled or disabled or the hierarchy changes (HierarchyVersion); the tagged
// objects come from one sweep over the active objects, kept until the hierarchy changes.
// Entries are weak handles: whatever is destroyed reads as null, and callers re-check that a
// wall is still enabled and solid. Invalidate forces new sweeps (tests that build between two
// calls).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"

namespace platform {

class BoxCollider;
class GameObject;

class WorldQueryCache {
public:
    // Enabled, non-trigger boxes on active objects that are not part of a character (an object
    // with a CharacterMotor on itself or an ancestor): characters do not block each other.
    static const std::vector<Ref<BoxCollider>>& SolidBoxes();
    // Changes each time SolidBoxes is gathered anew: lets a reader keep what it built from it.
    static std::uint64_t SolidBoxesSweep();
    // Active objects with the tag, in the usual search order.
    static const std::vector<Ref<GameObject>>& Tagged(std::string_view tag);
    static void Invalidate();
};

}  // namespace platform
