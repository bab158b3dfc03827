/*
 * Adds an overtime button at the top right of the HUD and a helmet note at the bottom left, and
 * gives the components behind them references to these widgets. Both widgets start hidden.
 */
#include "content/StoreGearHud.h"

#include <string>

#include "content/OvertimeButton.h"
#include "content/PanelStyle.h"
#include "content/ShiftGear.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace content {

void BuildStoreGearHud(platform::GameObject& canvasRoot, platform::GameObject& controller) {
    platform::UiBuilder ui(canvasRoot.transform());
    // Under the countdown, which sits at the top right.
    platform::GameObject* overtime =
        ui.AddNode("Overtime", {.anchor = {1, 1}, .position = {-220, -98}, .size = {140, 48}});
    platform::Button* use = platform::UiBuilder(overtime->transform())
                                .AddButton("OvertimeButton", {.size = {140, 48}}, "+30 s", kGood);
    // The component sits on the parent node, which stays active while the button inside is
    // switched off. On the button itself it would go inactive along with it.
    auto* button = overtime->AddComponent<OvertimeButton>();
    button->button = use;
    button->label = use->gameObject()->GetComponentInChildren<platform::Text>(true);
    use->gameObject()->SetActive(false);

    // Over the health bar, at the bottom left.
    platform::GameObject* note =
        ui.AddNode("HelmetNote", {.anchor = {0, 0}, .position = {130, 254}, .size = {200, 28}});
    platform::UiBuilder in(note->transform());
    in.AddPanel("Backing", {.size = {200, 28}}, kDim)->SetRaycastTarget(false);
    in.AddLabel("Text", {.size = {196, 26}},
                "Helmet: " + std::to_string(static_cast<int>(ShiftGear::kHelmetHealth)) + " health",
                17, {1.0f, 0.82f, 0.45f, 1.0f});
    note->SetActive(false);
    // ShiftGear goes on the controller's object because the note is inactive until a helmet is
    // worn, and a component on it would not start.
    controller.AddComponent<ShiftGear>()->helmetNote = note;
}

}  // namespace content
