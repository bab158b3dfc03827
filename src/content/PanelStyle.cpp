#include "content/PanelStyle.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace content {

ModalCard AddModalCard(platform::UiBuilder& ui, const std::string& name, glm::vec2 size) {
    platform::GameObject* root = ui.AddNode(name, {});
    platform::UiBuilder::Stretch(*root->MakeRectTransform());
    platform::UiBuilder layer(root->transform());
    platform::Image* dim = layer.AddPanel("Dim", {}, kDim);
    platform::UiBuilder::Stretch(*dim->gameObject()->MakeRectTransform());
    platform::Image* card = layer.AddPanel("Card", {.size = size}, kCard);
    return {root, platform::UiBuilder(card->transform())};
}

platform::Image* AddBackdrop(platform::UiBuilder& ui, glm::vec4 color) {
    platform::Image* backdrop =
        ui.AddPanel("Backdrop", {.size = platform::Canvas::kLandscape * kBackdropReach}, color);
    backdrop->SetRaycastTarget(false);
    return backdrop;
}

}  // namespace content
