/*
 * Builds the fader in code: a black overlay under a canvas group, and an animator that drives the
 * group's alpha and pointer blocking. RegisterIfMissing registers one template per orientation,
 * and both build through BuildFader with their own resolution. MakeController supplies the state
 * loop Idle, FadeOut, Covered, FadeIn and back to Idle, in which Covered holds the screen black
 * until the "FadeIn" trigger is set.
 */
#include "VantorInteractive/FadeSystem/FaderTemplates.h"

#include <algorithm>

#include "VantorInteractive/FadeSystem/FadeEvents.h"
#include "VantorInteractive/Tamber/TMBSettings.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/animation/PropertyBinding.h"
#include "platform/ui/RectTransform.h"
#include "platform/core/Template.h"
#include "platform/ui/UiBuilder.h"

namespace VantorInteractive::Tamber::Controllers {
namespace {

using platform::AnimationClip;
using platform::AnimationCurve;
using platform::PropertyBinding;

// Curves carry floats, so the flag is read as on from 0.5 upwards; a target without a CanvasGroup
// is skipped.
PropertyBinding BlocksPointer() {
    return PropertyBinding("CanvasGroup.blocksRaycasts", [](platform::GameObject& target, float v) {
        if (auto* group = target.GetComponent<platform::CanvasGroup>())
            group->SetBlocksRaycasts(v >= 0.5f);
    });
}

// The overlay's alpha goes from `from` to `to`; while it is up it catches the pointer, and a
// fade-in lets go only at its very end, so nothing is clicked through a fade.
std::shared_ptr<AnimationClip> Clip(const char* name, float seconds, float from, float to) {
    auto clip = std::make_shared<AnimationClip>(name, seconds);
    // The empty path addresses the animator's own object, where BuildFader also puts the
    // CanvasGroup.
    clip->AddTrack("",
                   platform::Bind::Property(&platform::CanvasGroup::SetAlpha, "CanvasGroup.alpha"),
                   AnimationCurve::Linear(0.0f, from, seconds, to));
    // Either end above zero blocks for the whole clip: a fade-out from 0 to 1 blocks from its
    // first moment, while Idle, 0 to 0, never does.
    AnimationCurve blocks = AnimationCurve::Constant(std::max(from, to) > 0.0f ? 1.0f : 0.0f);
    if (from > to) blocks.AddKey(seconds, 0.0f, AnimationCurve::Interpolation::Constant);
    clip->AddTrack("", BlocksPointer(), blocks);
    return clip;
}

void BuildFader(platform::GameObject& root, glm::vec2 resolution) {
    root.MakeRectTransform();
    auto* canvas = root.AddComponent<platform::Canvas>();
    canvas->SetReferenceResolution(resolution);
    canvas->SetSortingOrder(FaderTemplates::kSortingOrder);
    auto* group = root.AddComponent<platform::CanvasGroup>();
    // Matches the Idle clip, so the new fader is invisible and lets clicks through from the start.
    group->SetAlpha(0.0f);
    group->SetBlocksRaycasts(false);

    platform::GameObject* overlay = platform::GameObject::CreateUI("Overlay", root.transform());
    platform::UiBuilder::Stretch(*overlay->MakeRectTransform());
    overlay->AddComponent<platform::Image>()->SetColor({0.0f, 0.0f, 0.0f, 1.0f});

    float speed = Settings::TMBSettings::GetFadeSpeed();
    auto* animator = root.AddComponent<platform::Animator>();
    animator->SetUpdateMode(platform::Animator::UpdateMode::UnscaledTime);
    // A speed of 4 gives fades of 0.25 seconds; zero or a negative speed falls back to 0.5 and
    // avoids the division.
    animator->SetRuntimeAnimatorController(
        FaderTemplates::MakeController(speed > 0.0f ? 1.0f / speed : 0.5f));
    root.AddComponent<FadeEvents>();
}

}  // namespace

std::shared_ptr<platform::AnimatorController> FaderTemplates::MakeController(float fadeSeconds) {
    auto controller = std::make_shared<platform::AnimatorController>();
    controller->AddTrigger("FadeOut");
    controller->AddTrigger("FadeIn");
    auto fadeOut = Clip("FadeOut", fadeSeconds, 0.0f, 1.0f);
    // Placed at the clip's very end, where alpha reaches 1, so the scene switches behind a black
    // screen.
    fadeOut->AddEvent(platform::AnimationEvent::Call(fadeSeconds, &FadeEvents::OnFadeCompleted,
                                                     "OnFadeCompleted"));
    controller->AddState("Idle", Clip("Idle", 0.1f, 0.0f, 0.0f));
    controller->AddState("FadeOut", fadeOut);
    controller->AddState("Covered", Clip("Covered", 0.1f, 1.0f, 1.0f));
    controller->AddState("FadeIn", Clip("FadeIn", fadeSeconds, 1.0f, 0.0f));
    controller->SetDefaultState("Idle");
    controller->AddTransition("Idle", "FadeOut").If("FadeOut");
    // Lets a new request interrupt a running fade-in instead of waiting for Idle.
    controller->AddTransition("FadeIn", "FadeOut").If("FadeOut");
    controller->AddTransition("FadeOut", "Covered").ExitTime(1.0f);
    // The event handler sets "FadeIn" as the fade-out ends; the trigger stays set until this
    // transition uses it.
    controller->AddTransition("Covered", "FadeIn").If("FadeIn");
    controller->AddTransition("FadeIn", "Idle").ExitTime(1.0f);
    return controller;
}

// Each path is checked on its own, so repeated calls are harmless and a template already
// registered under a path is kept.
void FaderTemplates::RegisterIfMissing() {
    if (!platform::Template::Find(kLandscapePath))
        platform::Template::Register(
            kLandscapePath, platform::Template("Fader (Landscape)", [](platform::GameObject& root) {
                BuildFader(root, platform::Canvas::kLandscape);
            }));
    if (!platform::Template::Find(kPortraitPath))
        platform::Template::Register(
            kPortraitPath, platform::Template("Fader (Portrait)", [](platform::GameObject& root) {
                BuildFader(root, platform::Canvas::kPortrait);
            }));
}

}  // namespace VantorInteractive::Tamber::Controllers
