/*
 * Picks a character's art from how far it moved over the ground since the last frame, so the steps
 * keep pace with its real speed. Death overrides movement, and standing still resets the cycle.
 */
#include "content/WalkCycle.h"

#include <cmath>
#include <utility>

#include "platform/core/Transform.h"

namespace content {
namespace {

glm::vec2 Ground(const platform::Transform& t) {
    const glm::vec3 p = t.position();
    return {p.x, p.z};
}

}  // namespace

// Built from the member, as the parameter has been moved from; kind_ must therefore be declared
// before down_.
WalkCycle::WalkCycle(std::string kind) : kind_(std::move(kind)), down_(kind_ + "_down") {
    for (std::size_t i = 0; i < walk_.size(); ++i) walk_[i] = kind_ + "_walk" + std::to_string(i);
}

void WalkCycle::Start() {
    body_ = GetComponent<platform::WorldShape>();
    health_ = GetComponent<platform::Health>();
    last_ = Ground(*transform());
    if (platform::WorldShape* body = body_.Get()) standingScale_ = body->artScale();
    Show(walk_[0]);
}

void WalkCycle::LateUpdate() {
    const glm::vec2 now = Ground(*transform());
    const float moved = glm::length(now - last_);
    // Updated before the early returns, so movement while dead or idle is never added to a later
    // step.
    last_ = now;
    if (platform::Health* health = health_.Get(); health && health->isDead()) {
        travelled_ = 0.0f;
        Show(down_, true);
        return;
    }
    // A hair of movement (a nudge from a wall) is not a step.
    if (moved < 1e-4f) {
        travelled_ = 0.0f;
        Show(walk_[0]);
        return;
    }
    // Wraps after one full cycle. Half a stride gives frame 1, and the last stride wraps to frame
    // 0.
    travelled_ = std::fmod(travelled_ + moved, kStride * static_cast<float>(walk_.size()));
    // From the first step on: left foot forward, together, right foot forward, together.
    const auto frame = static_cast<std::size_t>(travelled_ / kStride) + 1;
    Show(walk_[frame % walk_.size()]);
}

void WalkCycle::Show(const std::string& art, bool down) {
    platform::WorldShape* body = body_.Get();
    if (!body || body->art() == art) return;
    body->SetArt(art);
    body->SetArtScale(down ? standingScale_ * kDownScale : standingScale_);
}

}  // namespace content
