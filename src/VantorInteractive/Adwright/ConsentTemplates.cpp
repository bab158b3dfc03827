/*
 * Builds the consent dialogue in code and registers it as two templates, one per orientation. Both
 * go through BuildDialogue, which differs only by the Layout it is given: the canvas and the
 * ConsentDialogue component come first, then the dim layer and the card, then the texts and
 * buttons inside the card. Each button is bound to one method of the component on the same root.
 * PathFor gives the path under which RegisterIfMissing puts the matching template, so registration
 * has to come before a lookup by that path.
 */
#include "VantorInteractive/Adwright/ConsentTemplates.h"

#include <string>

#include <glm/glm.hpp>

#include "VantorInteractive/Adwright/ConsentDialogue.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace VantorInteractive::Adwright {
namespace {

// Red, green, blue and alpha. The dim layer is the one colour that is not opaque, so the game
// stays faintly visible behind the card.
constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.7f};
constexpr glm::vec4 kCard{0.08f, 0.10f, 0.14f, 1.0f};
constexpr glm::vec4 kAccept{0.20f, 0.55f, 0.32f, 1.0f};
constexpr glm::vec4 kClose{0.30f, 0.32f, 0.36f, 1.0f};
constexpr glm::vec4 kLink{0.16f, 0.38f, 0.62f, 1.0f};

constexpr const char* kTitle = "Your privacy";
constexpr const char* kQuestion =
    "We and our advertising partners use your device's data to show you ads that suit you "
    "better and to measure how they do. Do you agree? You can change your choice at any time "
    "from the privacy button of the main menu.";

// Where the card's parts go, per orientation, in canvas units around the card's centre.
struct Layout {
    glm::vec2 resolution;
    glm::vec2 card;
    float titleY;
    glm::vec2 questionSize;
    float questionY;
    glm::vec2 answerSize;
    float answerY;
    // Exactly zero also selects the stacked arrangement in BuildDialogue, so a side-by-side layout
    // needs a value other than zero.
    float answerX;  // Accept left, Close right
    glm::vec2 linkSize;
    // In the stacked arrangement BuildDialogue lowers this by another 95 units to make room for
    // the second answer button.
    float linkY;
    float linkX;
    int titleFont;
    int textFont;
};

// The answer buttons are 300 wide and centred at -170 and 170, which leaves 40 units between them.
// The links end at -205 - 24 = -229, inside the card's lower edge at -260.
constexpr Layout kLandscape{platform::Canvas::kLandscape,
                            {880.0f, 520.0f},
                            200.0f,
                            {800.0f, 200.0f},
                            50.0f,
                            {300.0f, 72.0f},
                            -110.0f,
                            170.0f,
                            {300.0f, 48.0f},
                            -205.0f,
                            170.0f,
                            40,
                            26};
// The lowest link is centred at -250 - 95 - 70 = -415 and ends at -443, 17 units above the card's
// lower edge at -460. Moving the answers or links down needs a taller card.
constexpr Layout kPortrait{platform::Canvas::kPortrait,
                           {640.0f, 920.0f},
                           380.0f,
                           {560.0f, 300.0f},
                           170.0f,
                           {520.0f, 80.0f},
                           -60.0f,
                           0.0f,
                           {520.0f, 56.0f},
                           -250.0f,
                           0.0f,
                           42,
                           28};

using Action = void (ConsentDialogue::*)();

// The handler keeps a Ref and asks it for the dialogue at each click, so a click does nothing once
// the Ref no longer yields one.
void Bind(platform::Button* button, ConsentDialogue* dialogue, Action action) {
    platform::Ref<ConsentDialogue> target(dialogue);
    button->onClick().AddListener([target, action] {
        if (ConsentDialogue* d = target.Get()) (d->*action)();
    });
}

void AddText(platform::UiBuilder& ui, const char* name, const char* text, glm::vec2 position,
             glm::vec2 size, int font) {
    platform::Text* label = ui.AddLabel(name, {.position = position, .size = size}, text, font);
    // The question is far too long for one line of its box and relies on wrapping.
    label->SetWrap(true);
}

// The ConsentDialogue is added before any button because Bind needs its pointer.
void BuildDialogue(platform::GameObject& root, const Layout& layout) {
    platform::UiBuilder::MakeCanvas(root, layout.resolution, ConsentTemplates::kSortingOrder);
    auto* dialogue = root.AddComponent<ConsentDialogue>();
    platform::UiBuilder ui(root.transform());
    // The dim layer takes the pointer: nothing behind is played while the question is open.
    platform::Image* dim = ui.AddPanel("Dim", {}, kDim);
    platform::UiBuilder::Stretch(*dim->gameObject()->MakeRectTransform());
    platform::Image* card = ui.AddPanel("Card", {.size = layout.card}, kCard);
    // Built on the card's transform, so the positions below count from the card and not from the
    // screen.
    platform::UiBuilder inside(card->transform());

    AddText(inside, "Title", kTitle, {0.0f, layout.titleY}, {layout.questionSize.x, 60.0f},
            layout.titleFont);
    AddText(inside, "Question", kQuestion, {0.0f, layout.questionY}, layout.questionSize,
            layout.textFont);

    // Side by side in landscape; stacked in portrait, where the card is narrow.
    const bool stacked = layout.answerX == 0.0f;
    glm::vec2 accept{-layout.answerX, layout.answerY};
    // Landscape puts Accept at (-170, -110) and Close at (170, -110). Portrait keeps both at x 0,
    // with Close at -60 - 95 = -155; the buttons are 80 high, so 15 units stay free between them.
    glm::vec2 close{layout.answerX, stacked ? layout.answerY - 95.0f : layout.answerY};
    Bind(inside.AddButton("Accept", {.position = accept, .size = layout.answerSize}, "Accept",
                          kAccept),
         dialogue, &ConsentDialogue::AcceptConsentStatus);
    Bind(inside.AddButton("Close", {.position = close, .size = layout.answerSize}, "Close", kClose),
         dialogue, &ConsentDialogue::CloseConsentDialogue);

    // The links move down by the same 95 units as Close. In portrait they land at -345 and -415,
    // in landscape both stay at -205.
    float linkY = stacked ? layout.linkY - 95.0f : layout.linkY;
    glm::vec2 privacy{-layout.linkX, linkY};
    glm::vec2 terms{layout.linkX, stacked ? linkY - 70.0f : linkY};
    Bind(inside.AddButton("Privacy Policy", {.position = privacy, .size = layout.linkSize},
                          "Privacy Policy", kLink),
         dialogue, &ConsentDialogue::OpenPrivacyURL);
    Bind(inside.AddButton("Terms of Service", {.position = terms, .size = layout.linkSize},
                          "Terms of Service", kLink),
         dialogue, &ConsentDialogue::OpenTermsofServiceURL);
}

}  // namespace

const char* ConsentTemplates::PathFor(Shared::Orientation orientation) {
    switch (orientation) {
        case Shared::Orientation::Landscape:
            return kLandscapePath;
        case Shared::Orientation::Portrait:
            return kPortraitPath;
    }
    // Reached only by a number cast to the enum that matches neither case.
    return nullptr;
}

// Each path is checked on its own, so repeated calls change nothing and a template already
// registered at one path is kept while the other is still added. The layouts are namespace
// constants, so the builders capture nothing that could go out of scope.
void ConsentTemplates::RegisterIfMissing() {
    if (!platform::Template::Find(kLandscapePath))
        platform::Template::Register(
            kLandscapePath,
            platform::Template("Consent-Dialogue (Landscape)", [](platform::GameObject& root) {
                BuildDialogue(root, kLandscape);
            }));
    if (!platform::Template::Find(kPortraitPath))
        platform::Template::Register(
            kPortraitPath,
            platform::Template("Consent-Dialogue (Portrait)",
                               [](platform::GameObject& root) { BuildDialogue(root, kPortrait); }));
}

}  // namespace VantorInteractive::Adwright
