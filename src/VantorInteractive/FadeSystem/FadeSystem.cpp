/*
 * Runs a scene change in two halves joined by the OnSceneLoaded event. LoadScene sets the fade-out
 * trigger and subscribes OnLoadSceneCompleted; FadeEvents later invokes the event, and the handler
 * switches scene, unsubscribes and starts the fade-in. Awake has to run first, because it builds
 * the fader that sends that event.
 */
#include "VantorInteractive/FadeSystem/FadeSystem.h"

#include "VantorInteractive/FadeSystem/FaderTemplates.h"
#include "VantorInteractive/Shared/SharedUtils.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Template.h"

namespace VantorInteractive::Tamber::Controllers {

void FadeSystem::Awake() {
    if (Instance && Instance.Get() != this) {
        platform::Object::DestroyImmediate(gameObject());
        return;
    }
    Instance = this;
    InitializeFade();
    platform::DontDestroyOnLoad(gameObject());
}

void FadeSystem::InitializeFade() {
    const char* path = nullptr;
    switch (Shared::SharedUtils::GameOrientation) {
        case Shared::Orientation::Landscape:
            path = FaderTemplates::kLandscapePath;
            break;
        case Shared::Orientation::Portrait:
            path = FaderTemplates::kPortraitPath;
            break;
    }
    // Another orientation has no fader: transitions then never complete.
    if (!path) return;
    FaderTemplates::RegisterIfMissing();
    if (const platform::Template* fader = platform::Template::Find(path))
        platform::Instantiate(*fader, transform());
    // The search comes after Instantiate because the animator belongs to the fader just created
    // under this transform.
    fadeAnim = GetComponentInChildren<platform::Animator>(true);
}

void FadeSystem::LoadScene(std::optional<std::string> sceneName) {
    if (fadeAnim) fadeAnim->SetTrigger("FadeOut");
    // A call without a name keeps a pending one: LoadScene("A") then LoadScene() before the screen
    // is covered still loads A, while LoadScene("B") replaces it.
    if (sceneName) SceneName = std::move(sceneName);
    OnSceneLoaded.AddListener(this, &FadeSystem::OnLoadSceneCompleted);
}

void FadeSystem::OnLoadSceneCompleted() {
    if (SceneName) platform::SceneManager::LoadScene(*SceneName);
    OnSceneLoaded.RemoveListener(this, &FadeSystem::OnLoadSceneCompleted);
    // Cleared so that a later fade without a name doesn't load this scene again.
    SceneName.reset();
    if (fadeAnim) {
        // The fade-out that just ended answers every fade-out asked for meanwhile; a trigger
        // left set would darken the screen again once the fade-in ends.
        fadeAnim->ResetTrigger("FadeOut");
        fadeAnim->SetTrigger("FadeIn");
    }
}

}  // namespace VantorInteractive::Tamber::Controllers
