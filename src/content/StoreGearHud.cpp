/*
 * Adds the overtime button and the helmet note to the HUD canvas, both hidden at first, and
 * attaches the components that own them. Each component receives references to the widgets it
 * drives, so the widgets are built first.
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
    // In the right-hand column, under the pause and sound buttons, clear of the hall.
    platform::GameObject* overtime =
        ui.AddNode("Overtime", {.anchor = {1, 1}, .position = {-65, -212}, .size = {110, 44}});
    platform::Button* use = platform::UiBuilder(overtime->transform())
                                .AddButton("OvertimeButton", {.size = {110, 44}}, "+30 s", kGood);
    // The component sits on the outer node, which stays active; only the inner button is switched
    // off below.
    auto* button = overtime->AddComponent<OvertimeButton>();
    button->button = use;
    button->label = use->gameObject()->GetComponentInChildren<platform::Text>(true);
    use->gameObject()->SetActive(false);

    // Under the health bar, in the top bar.
    platform::GameObject* note =
        ui.AddNode("HelmetNote", {.anchor = {0, 1}, .position = {230, -56}, .size = {160, 24}});
    platform::UiBuilder in(note->transform());
    in.AddPanel("Backing", {.size = {160, 24}}, kDim)->SetRaycastTarget(false);
    // The cast to int drops the decimals: 150.0f reads "Helmet: 150 health", where to_string on
    // the float would give "150.000000".
    in.AddLabel("Text", {.size = {156, 22}},
                "Helmet: " + std::to_string(static_cast<int>(ShiftGear::kHelmetHealth)) + " health",
                15, {1.0f, 0.82f, 0.45f, 1.0f});
    note->SetActive(false);
    // ShiftGear goes on the controller's object, not on the note, which has just been made
    // inactive.
    controller.AddComponent<ShiftGear>()->helmetNote = note;
}

}  // namespace content
