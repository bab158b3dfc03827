/*
 * Keeps one card on screen in step with the current native alert. Create lays out a canvas whose
 * layer starts hidden; LateUpdate compares the current alert's id with the one last shown and, on
 * a change, drops the old card, switches the layer and builds a new one. Each button passes its
 * alert's id back through Answer, which checks it again before replying.
 */
#include "desktop/AlertOverlay.h"

#include <algorithm>
#include <string>

#include "VantorInteractive/Shared/ModalCard.h"
#include "desktop/Renderer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace desktop {
namespace {

constexpr glm::vec2 kCardSize{620.0f, 280.0f};
constexpr float kButtonRowWidth = 560.0f;
constexpr float kButtonGap = 20.0f;
constexpr float kWidestButton = 200.0f;

}  // namespace

AlertOverlay* AlertOverlay::Create() {
    using platform::UiBuilder;
    platform::GameObject* root = platform::GameObject::Create("AlertOverlay");
    // Over the share sheet, which an alert may follow.
    UiBuilder::MakeCanvas(*root, platform::Canvas::kLandscape, Renderer::kModalSortingOrder + 1);
    // The shade and the card share one layer, which waits its turn in the modal queue.
    platform::GameObject* layer = platform::GameObject::CreateUI("AlertLayer", root->transform());
    UiBuilder::Stretch(*layer->MakeRectTransform());
    platform::GameObject* shade = platform::GameObject::CreateUI("AlertShade", layer->transform());
    UiBuilder::Stretch(*shade->MakeRectTransform());
    shade->AddComponent<platform::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.55f});
    VantorInteractive::Shared::ModalCard::Attach(*layer);
    layer->SetActive(false);
    // The component sits on the root, not on the layer that it switches on and off itself.
    auto* overlay = root->AddComponent<AlertOverlay>();
    overlay->shade_ = layer;
    platform::DontDestroyOnLoad(root);
    return overlay;
}

void AlertOverlay::LateUpdate() {
    const platform::AlertDialog* alert = platform::NativeAlert::Current();
    const std::uint64_t current = alert ? alert->id : 0;
    // Cards are told apart by id alone, so a new text under the same id does not rebuild the card.
    if (current == shown_) return;
    if (card_) platform::Object::Destroy(card_.Get());
    card_ = nullptr;
    shown_ = current;
    if (shade_) shade_->SetActive(alert != nullptr);
    if (alert) Build(*alert);
}

void AlertOverlay::Build(const platform::AlertDialog& alert) {
    platform::UiBuilder ui(shade_ ? shade_->transform() : transform());
    platform::Image* card =
        ui.AddPanel("AlertCard", {.size = kCardSize}, {0.12f, 0.13f, 0.17f, 1.0f});
    card_ = card->gameObject();
    platform::UiBuilder in(card->transform());
    in.AddLabel("AlertTitle", {.position = {0, 95}, .size = {580, 50}}, alert.title, 30);
    platform::Text* message =
        in.AddLabel("AlertMessage", {.position = {0, 15}, .size = {580, 100}}, alert.message, 22);
    message->SetWrap(true);
    const int count = static_cast<int>(alert.buttons.size());
    // Buttons share the row but stop growing at kWidestButton. Two would get (560 - 20) / 2 = 270
    // and are held to 200; three get (560 - 40) / 3, about 173.
    const float width = std::min(
        kWidestButton, (kButtonRowWidth - kButtonGap * static_cast<float>(count - 1)) / count);
    const float step = width + kButtonGap;
    const std::uint64_t id = alert.id;
    for (int i = 0; i < count; ++i) {
        // Centres the row on the card: two buttons of 200 have a step of 220 and stand at x = -110
        // and 110.
        float x = (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * step;
        // The first button is the action: it stands out from the rest.
        glm::vec4 color =
            i == 0 ? glm::vec4(0.20f, 0.50f, 0.78f, 1.0f) : glm::vec4(0.30f, 0.32f, 0.38f, 1.0f);
        platform::Button* button = in.AddButton("AlertButton" + std::to_string(i),
                                                {.position = {x, -90}, .size = {width, 52}},
                                                alert.buttons[static_cast<std::size_t>(i)], color);
        // The listener copies the id and index, since the alert reference is good just for this
        // call.
        button->onClick().AddListener([this, id, i] { Answer(id, i); });
    }
}

void AlertOverlay::Answer(std::uint64_t alert, int button) {
    // A click queued for a card that has been replaced must not answer the next alert.
    const platform::AlertDialog* current = platform::NativeAlert::Current();
    if (current && current->id == alert) platform::NativeAlert::Answer(button);
}

}  // namespace desktop
