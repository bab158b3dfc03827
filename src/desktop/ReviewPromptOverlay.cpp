/*
 * Builds one hidden card under its own canvas, then polls the native review service each update
 * and shows the card exactly while a prompt is pending. The buttons never touch the card: they
 * dismiss the prompt, and a later Update sees that nothing is pending and hides it. The component
 * sits on the root, not on the card, so switching the card off leaves Update running to show it
 * again.
 */
#include "desktop/ReviewPromptOverlay.h"

#include "VantorInteractive/Shared/ModalCard.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/services/NativeReview.h"
#include "platform/ui/BackButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuilder.h"

namespace desktop {

ReviewPromptOverlay* ReviewPromptOverlay::Create() {
    using platform::UiBuilder;
    platform::GameObject* root = platform::GameObject::Create("ReviewPrompt");
    // Above the game's panels, below the scene fader.
    UiBuilder::MakeCanvas(*root, platform::Canvas::kLandscape, 900);
    UiBuilder ui(root->transform());
    platform::Image* card =
        ui.AddPanel("ReviewCard", {.anchor = {0.5f, 0.0f}, .position = {0, 90}, .size = {520, 130}},
                    {0.10f, 0.12f, 0.16f, 1.0f});
    UiBuilder in(card->transform());
    in.AddLabel("ReviewQuestion", {.position = {0, 32}, .size = {480, 40}},
                "Enjoying Cellblock Shift?", 26);
    platform::Button* rate =
        in.AddButton("ReviewRateButton", {.position = {-110, -28}, .size = {190, 48}}, "Rate it",
                     {0.20f, 0.55f, 0.32f, 1.0f});
    // The two buttons' positions are 220 units apart and each is 190 wide, which leaves a gap of
    // 30 between them.
    platform::Button* later =
        in.AddButton("ReviewLaterButton", {.position = {110, -28}, .size = {190, 48}}, "Not now",
                     {0.30f, 0.32f, 0.38f, 1.0f});
    auto* overlay = root->AddComponent<ReviewPromptOverlay>();
    overlay->card_ = card->gameObject();
    rate->onClick().AddListener([overlay] { overlay->Answer("rate"); });
    later->onClick().AddListener([overlay] { overlay->Answer("later"); });
    later->gameObject()->AddComponent<platform::BackButton>();
    // It waits for any card up before it, a day's result included.
    VantorInteractive::Shared::ModalCard::Attach(*card->gameObject());
    card->gameObject()->SetActive(false);
    platform::DontDestroyOnLoad(root);
    return overlay;
}

void ReviewPromptOverlay::Update() {
    bool pending = platform::NativeReview::HasPendingPrompt();
    // Acts only when the flag and the card disagree, so an unchanged state costs no SetActive
    // call; a missing card is skipped.
    if (card_ && card_->activeSelf() != pending) card_->SetActive(pending);
}

void ReviewPromptOverlay::Answer(const char* answer) {
    platform::Log::Info(std::string("Review prompt answered: ") + answer);
    platform::NativeReview::DismissPrompt();
}

}  // namespace desktop
