/*
 * Polls the current share sheet in LateUpdate and rebuilds the card only when the sheet's id
 * differs from the one last shown. Create makes a canvas with one lasting layer, hidden while
 * nothing is shared; the cards come and go inside it. Both buttons carry the id their card was
 * built for, and Answer drops a click whose sheet is no longer current. An answer goes to
 * NativeShare alone: the card itself goes in the LateUpdate that sees the sheet gone or replaced.
 */
#include "desktop/ShareSheetOverlay.h"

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

ShareSheetOverlay* ShareSheetOverlay::Create() {
    using platform::UiBuilder;
    platform::GameObject* root = platform::GameObject::Create("ShareSheetOverlay");
    // Modal, and under the alerts, which may come up over it.
    UiBuilder::MakeCanvas(*root, platform::Canvas::kLandscape, Renderer::kModalSortingOrder);
    // The shade and the card share one layer, which waits its turn in the modal queue.
    platform::GameObject* layer = platform::GameObject::CreateUI("ShareLayer", root->transform());
    UiBuilder::Stretch(*layer->MakeRectTransform());
    platform::GameObject* shade = platform::GameObject::CreateUI("ShareShade", layer->transform());
    UiBuilder::Stretch(*shade->MakeRectTransform());
    shade->AddComponent<platform::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.55f});
    VantorInteractive::Shared::ModalCard::Attach(*layer).cutsIn = true;
    // Hidden from the start: shown_ begins at 0, so LateUpdate returns early until the first sheet
    // comes and would leave an active shade over the game.
    layer->SetActive(false);
    auto* overlay = root->AddComponent<ShareSheetOverlay>();
    overlay->shade_ = layer;
    platform::DontDestroyOnLoad(root);
    return overlay;
}

void ShareSheetOverlay::LateUpdate() {
    const platform::ShareSheet* sheet = platform::NativeShare::Current();
    // Id 0 stands for no sheet, so a real sheet needs another id: a first sheet numbered 0 would
    // get no card.
    const std::uint64_t current = sheet ? sheet->id : 0;
    if (current == shown_) return;
    if (card_) platform::Object::Destroy(card_.Get());
    card_ = nullptr;
    shown_ = current;
    if (shade_) shade_->SetActive(sheet != nullptr);
    if (sheet) Build(*sheet);
}

void ShareSheetOverlay::Build(const platform::ShareSheet& sheet) {
    // If the layer is gone the card is still built, straight under the overlay's own transform and
    // without a shade.
    platform::UiBuilder ui(shade_ ? shade_->transform() : transform());
    platform::Image* card =
        ui.AddPanel("ShareCard", {.anchor = {0.5f, 0.0f}, .position = {0, 190}, .size = {760, 330}},
                    {0.12f, 0.13f, 0.17f, 1.0f});
    card_ = card->gameObject();
    platform::UiBuilder in(card->transform());
    in.AddLabel("ShareTitle", {.position = {0, 125}, .size = {700, 44}}, "Share", 30);
    platform::Text* text =
        in.AddLabel("ShareText", {.position = {0, 45}, .size = {700, 100}}, sheet.text, 22);
    text->SetWrap(true);
    in.AddLabel("ShareUrl", {.position = {0, -30}, .size = {700, 40}}, sheet.url, 20);
    // The listeners outlive this call, so they hold a copy of the id and not the reference to the
    // sheet.
    const std::uint64_t id = sheet.id;
    platform::Button* copy =
        in.AddButton("ShareCopyButton", {.position = {-110, -115}, .size = {200, 52}}, "Copy",
                     {0.20f, 0.50f, 0.78f, 1.0f});
    platform::Button* cancel =
        in.AddButton("ShareCancelButton", {.position = {110, -115}, .size = {200, 52}}, "Cancel",
                     {0.30f, 0.32f, 0.38f, 1.0f});
    copy->onClick().AddListener([id] { Answer(id, true); });
    cancel->onClick().AddListener([id] { Answer(id, false); });
}

void ShareSheetOverlay::Answer(std::uint64_t sheet, bool copy) {
    // A click queued for a card that has been replaced must not answer the next sheet.
    const platform::ShareSheet* current = platform::NativeShare::Current();
    if (!current || current->id != sheet) return;
    if (copy) {
        platform::NativeShare::Copy();
    } else {
        platform::NativeShare::Cancel();
    }
}

}  // namespace desktop
