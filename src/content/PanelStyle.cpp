/*
 * Shared building blocks for the game's panels: a dimmed modal card, a selection frame and a
 * backdrop. Each helper adds its objects under the given parent or builder and returns what the
 * caller needs to fill, show or adjust them.
 */
#include "content/PanelStyle.h"

#include "VantorInteractive/Shared/ModalCard.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace content {

// Root and dim layer are stretched over the parent while the card keeps `size`. The returned
// builder adds inside the card; the returned root is what a caller hides or shows, dim layer
// included.
ModalCard AddModalCard(platform::UiBuilder& ui, const std::string& name, glm::vec2 size) {
    platform::GameObject* root = ui.AddNode(name, {});
    platform::UiBuilder::Stretch(*root->MakeRectTransform());
    platform::UiBuilder layer(root->transform());
    platform::Image* dim = layer.AddPanel("Dim", {}, kDim);
    platform::UiBuilder::Stretch(*dim->gameObject()->MakeRectTransform());
    platform::Image* card = layer.AddPanel("Card", {.size = size}, kCard);
    VantorInteractive::Shared::ModalCard::Attach(*root);
    return {root, platform::UiBuilder(card->transform())};
}

platform::GameObject* AddSelectionFrame(platform::Transform* parent, const std::string& name,
                                        float thickness) {
    const float t = thickness;
    platform::GameObject* frame = platform::UiBuilder(parent).AddNode(name, {});
    struct Edge {
        const char* name;
        glm::vec2 anchorMin, anchorMax, offsetMin, offsetMax;
    };
    // Each edge is pinned to one side and grows inwards. With a thickness of 4, "Top" spans the
    // full width from 4 below the upper side up to it, so the frame follows its node's size.
    for (const Edge& e : {Edge{"Top", {0, 1}, {1, 1}, {0, -t}, {0, 0}},
                          Edge{"Bottom", {0, 0}, {1, 0}, {0, 0}, {0, t}},
                          Edge{"Left", {0, 0}, {0, 1}, {0, 0}, {t, 0}},
                          Edge{"Right", {1, 0}, {1, 1}, {-t, 0}, {0, 0}}}) {
        platform::Image* edge =
            platform::UiBuilder(frame->transform()).AddPanel(e.name, {}, kFrame);
        edge->SetRaycastTarget(false);
        platform::RectTransform& rect = *edge->gameObject()->MakeRectTransform();
        rect.SetAnchors(e.anchorMin, e.anchorMax);
        rect.SetOffsetMin(e.offsetMin);
        rect.SetOffsetMax(e.offsetMax);
    }
    // Starts hidden; the caller shows it when its item is selected.
    frame->SetActive(false);
    return frame;
}

platform::Image* AddBackdrop(platform::UiBuilder& ui, glm::vec4 color) {
    platform::Image* backdrop =
        ui.AddPanel("Backdrop", {.size = platform::Canvas::kLandscape * kBackdropReach}, color);
    backdrop->SetRaycastTarget(false);
    return backdrop;
}

}  // namespace content
