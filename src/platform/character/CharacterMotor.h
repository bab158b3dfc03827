#pragma once
// Moves a character on the ground plane and keeps it out of walls.
//
// The character is a circle of `radius` on x/z, standing on its object's position and
// `height` tall. Walls are the solid (non-trigger) BoxColliders whose footprint, turned by
// their yaw, blocks the circle; boxes entirely below `stepHeight` over the feet (floors) or
// above the head do not. A blocked move slides: the push-out removes only the part of the
// move that goes into the wall, so the part along it is kept. Long moves are cut into steps
// shorter than the radius so a thin wall cannot be jumped. The walls are gathered once a frame
// (again when colliders or the hierarchy change) and a move pushes against those near its path
// only; a wall that other code moves within the frame is met at its new place by the next
// frame at the latest.
//
// Other characters do not block, except within a crowd: motors set to keep apart push
// themselves out of each other's circles on each move, a move of no distance included (the one
// still being pushed need not move); one whose Health is dead neither pushes nor is pushed, so
// the fallen lie where they fell. Members push in the order they joined. They are found through
// a grid of the crowd filed once a frame and kept up to date as members move, join and leave,
// so a move costs the neighbours, not the crowd; a member placed by other code during the frame
// is filed anew at its own next move or at the next frame, whichever comes first.
//
// The motor does nothing on its own; a controller calls Move each frame with the frame's
// delta. Directions are x/z vectors (x = world right, y = world forward, i.e. +z); a
// direction longer than 1 is shortened to 1, a shorter one moves proportionally slower.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {

class Health;

class CharacterMotor : public Component {
public:
    ~CharacterMotor() override;
    float speed() const { return speed_; }
    void SetSpeed(float unitsPerSecond);
    // Degrees per second.
    float turnRate() const { return turnRate_; }
    void SetTurnRate(float degreesPerSecond);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height) { height_ = height; }
    float stepHeight() const { return stepHeight_; }
    void SetStepHeight(float stepHeight) { stepHeight_ = stepHeight; }

    // Moves (blocked by walls) and turns toward the direction; returns the x/z displacement.
    glm::vec2 Move(glm::vec2 direction, float deltaTime);
    // Moves without turning: strafing keeps facing its target.
    glm::vec2 Translate(glm::vec2 direction, float deltaTime);
    // Turns toward an x/z direction at the turn rate; a zero direction keeps the facing.
    void TurnTowards(glm::vec2 direction, float deltaTime);
    // The direction that Move would need to reach `point` this frame without passing it.
    glm::vec2 DirectionTo(glm::vec2 point, float deltaTime) const;

    // The x/z displacement of the last Move or Translate, per second.
    glm::vec2 velocity() const { return velocity_; }
    // Facing about y in degrees: 0 looks along +z, 90 along +x.
    float yaw() const;

    // Joins or leaves the crowd of motors that keep apart.
    void SetKeepsApart(bool keep);
    bool keepsApart() const { return keepsApart_; }
    void OnEnable() override;
    void OnDisable() override;

    // Pushes a circle at `position` (x/z) out of every wall; what Move applies after each step.
    glm::vec2 ResolveWalls(glm::vec2 position) const;
    // The same for many positions against the walls as they stand now, read once: for maps
    // of where a character of this size fits.
    std::vector<glm::vec2> ResolveWalls(const std::vector<glm::vec2>& positions) const;

private:
    void JoinCrowd();
    void LeaveCrowd();
    // Files the whole crowd in the grid again when this frame has not done it yet.
    static void FileCrowd();
    // Keeps this member's place in the grid where others will look for it.
    void Refile(glm::vec2 position) const;
    bool Standing() const;
    // `position` pushed out of the other standing members of the crowd.
    glm::vec2 KeptApart(glm::vec2 position) const;
    // The same against the members after `slot` in order, each of them: where the grid cannot
    // tell who is near (a position that is not finite).
    glm::vec2 KeptApartFromAll(glm::vec2 position, std::uint32_t slot) const;
    // Where a walk of `wanted` from `from` ends: through the walls, then out of the crowd;
    // `apartFrom` is where keeping apart already put `from`, if it was asked (else `from`).
    glm::vec2 Walk(glm::vec2 from, glm::vec2 wanted, float feet, glm::vec2 apartFrom) const;
    glm::vec2 PushedOutOf(const CharacterMotor& other, glm::vec2 position) const;

    float speed_ = 3.5f;
    float turnRate_ = 540.0f;
    float radius_ = 0.35f;
    float height_ = 1.8f;
    float stepHeight_ = 0.3f;
    glm::vec2 velocity_{0.0f};
    bool keepsApart_ = false;
    bool inCrowd_ = false;
    // Breaks the tie of two members on the same spot the same way on every run.
    std::uint64_t crowdOrder_ = 0;
    std::uint32_t crowdSlot_ = 0;  // in the crowd's grid, while it is filed there
    mutable Ref<Health> health_;
    mutable std::uint64_t healthSought_ = ~std::uint64_t{0};
};

}  // namespace platform
