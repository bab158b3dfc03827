#include "content/PanelStyle.h"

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

}  // namespace content
