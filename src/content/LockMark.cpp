/*
 * Builds a padlock from plain rectangles and ties its visibility to a button. AddTo hangs the
 * shape under the button, hides it and gives it to a new LockMark there, whose LateUpdate then
 * shows it while the button is not interactable. A padlock taken straight from BuildPadlock has no
 * such follower.
 */
#include "content/LockMark.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuilder.h"

namespace content {
namespace {

constexpr glm::vec4 kSteel{0.84f, 0.86f, 0.90f, 1.0f};
constexpr glm::vec4 kKeyhole{0.16f, 0.18f, 0.22f, 1.0f};

void Part(platform::UiBuilder& ui, const char* name, glm::vec2 at, glm::vec2 size,
          glm::vec4 color) {
    ui.AddPanel(name, {.position = at, .size = size}, color)->SetRaycastTarget(false);
}

}  // namespace

platform::GameObject* LockMark::BuildPadlock(platform::Transform* parent, float size,
                                             glm::vec2 offset) {
    platform::GameObject* lock = platform::UiBuilder(parent).AddNode(
        "Padlock", {.position = offset, .size = {size * 0.8f, size}});
    platform::UiBuilder ui(lock->transform());
    // Drawn on a grid of `size` / 10: a shackle of three bars over a body with a keyhole.
    const float u = size / 10.0f;
    // In units of u the side bars run from 0 to 4, the top bar from 4 to 5 and the body from -5 to
    // 1: the shackle sinks one unit into the body and the whole is exactly `size` tall.
    Part(ui, "ShackleLeft", {-2.5f * u, 2.0f * u}, {u, 4.0f * u}, kSteel);
    Part(ui, "ShackleRight", {2.5f * u, 2.0f * u}, {u, 4.0f * u}, kSteel);
    Part(ui, "ShackleTop", {0.0f, 4.5f * u}, {6.0f * u, u}, kSteel);
    Part(ui, "Body", {0.0f, -2.0f * u}, {8.0f * u, 6.0f * u}, kSteel);
    Part(ui, "Keyhole", {0.0f, -1.8f * u}, {1.2f * u, 2.6f * u}, kKeyhole);
    return lock;
}

LockMark* LockMark::AddTo(platform::GameObject& button, float size, glm::vec2 offset) {
    platform::GameObject* lock = BuildPadlock(button.transform(), size, offset);
    auto* mark = button.AddComponent<LockMark>();
    mark->padlock = lock;
    lock->SetActive(false);
    return mark;
}

void LockMark::LateUpdate() {
    platform::Button* button = button_.Get(*this);
    if (!padlock || !button) return;
    const bool locked = !button->interactable();
    // Compared first, so SetActive runs only when the state has changed.
    if (padlock->activeSelf() != locked) padlock->SetActive(locked);
}

}  // namespace content
