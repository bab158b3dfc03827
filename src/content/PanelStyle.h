#pragma once
// The look shared by the game's cards and menus: its colours, the modal card (a dimmed screen
// with a dark card in the middle) that briefings, results and task views use, and the frame
// that marks a chosen button.

#include <string>

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/ui/UiBuilder.h"

namespace content {

inline constexpr glm::vec4 kCard{0.08f, 0.10f, 0.14f, 1.0f};
inline constexpr glm::vec4 kGood{0.20f, 0.55f, 0.32f, 1.0f};
inline constexpr glm::vec4 kBad{0.62f, 0.22f, 0.20f, 1.0f};
inline constexpr glm::vec4 kPlain{0.16f, 0.38f, 0.62f, 1.0f};
inline constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.55f};
inline constexpr glm::vec4 kFrame{1.0f, 0.86f, 0.20f, 1.0f};

// A full-screen object `name` holding the dim layer "Dim" and the card "Card" of `size`;
// `inside` builds on the card.
struct ModalCard {
    platform::GameObject* root;
    platform::UiBuilder inside;
};
// The card waits its turn in the modal queue (VantorInteractive/Shared/ModalQueue.h) and is
// opaque, so nothing behind it reads through.
ModalCard AddModalCard(platform::UiBuilder& ui, const std::string& name, glm::vec2 size);

// A frame of four edges `thickness` thick along the inside of its rectangle (its user places
// it round the chosen button): it rings the button without hiding what the button shows.
// Starts hidden.
platform::GameObject* AddSelectionFrame(platform::Transform* parent, const std::string& name,
                                        float thickness = 5.0f);

// A full-screen backdrop of `color` that reaches well past the canvas, so a window of another
// shape than the canvas shows it in the margins instead of black bars.
platform::Image* AddBackdrop(platform::UiBuilder& ui, glm::vec4 color);
inline constexpr float kBackdropReach = 4.0f;  // canvas sizes across

}  // namespace content
