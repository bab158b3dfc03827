#pragma once
// Picks the art a walking character shows from how it moves: `<kind>_walk1`, `_walk2`,
// `_walk3`, `_walk0` in turn, one frame per stride fraction of the ground it covers (so a
// faster walker steps faster and a pushed one still steps), `<kind>_walk0` standing still,
// and `<kind>_down` once its health (if it has one) is gone. Which way it faces is its
// transform's turn, which the art follows. Only names change here: nothing is loaded, so it
// runs headless as it does in the window.

#include <array>
#include <string>

#include <glm/glm.hpp>

#include "platform/character/Health.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/WorldShape.h"

namespace content {

class WalkCycle : public platform::Component {
public:
    // Ground covered per frame of the cycle: four frames make one left and one right step.
    static constexpr float kStride = 0.3f;
    // The fallen body's shape is stretched to its length (DownedLook); its picture is drawn
    // at this share of the standing scale so the body keeps a person's size.
    static constexpr float kDownScale = 0.65f;

    explicit WalkCycle(std::string kind);

    void Start() override;
    void LateUpdate() override;

    const std::string& kind() const { return kind_; }

private:
    void Show(const std::string& art, bool down = false);

    std::string kind_;
    std::array<std::string, 4> walk_;
    std::string down_;
    platform::Ref<platform::WorldShape> body_;
    platform::Ref<platform::Health> health_;
    glm::vec2 last_{0.0f};
    float travelled_ = 0.0f;
    float standingScale_ = 1.0f;
};

}  // namespace content
