#pragma once
// What the character package asks of the world each frame: the solid walls and the objects
// under a tag, gathered once per frame instead of once per character.
//
// The walls are taken on the first question of a frame (a new frame count or a new active
// scene) from the physics step's list of enabled colliders; the tagged objects in one sweep
// over the active objects, kept until the hierarchy changes (HierarchyVersion). Fifty
// characters cost one sweep plus their own checks. Entries are weak handles: whatever is destroyed
// during the frame reads as null, and callers re-check that a wall is still enabled. Walls added
// during a frame count from the next one; tags changed during a frame count from the next question;
// Invalidate forces a new sweep (tests that build between two calls).

#include <string>
#include <string_view>
#include <vector>

#include "platform/Ref.h"

namespace platform {

class BoxCollider;
class GameObject;

class WorldQueryCache {
public:
    // Enabled, non-trigger boxes on active objects that are not part of a character (an object
    // with a CharacterMotor on itself or an ancestor): characters do not block each other.
    static const std::vector<Ref<BoxCollider>>& SolidBoxes();
    // Active objects with the tag, in the usual search order.
    static const std::vector<Ref<GameObject>>& Tagged(std::string_view tag);
    static void Invalidate();
};

}  // namespace platform
