#pragma once
// Every change of scene goes through this one persistent object: it fades the screen out
// with the fader's animator, switches the scene when the fade-out's end event arrives, and
// fades back in. Without a scene name it plays the fade-out/fade-in pair alone.

#include <optional>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace VantorInteractive::Tamber::Controllers {

class FadeSystem : public platform::Component {
public:
    static inline platform::Ref<FadeSystem> Instance;

    platform::Ref<platform::Animator> fadeAnim;
    std::optional<std::string> SceneName;
    platform::Event<> OnSceneLoaded;

    // A later duplicate destroys its object at once; the first one builds its fader and
    // survives scene changes.
    void Awake() override;
    void InitializeFade();
    // Returns at once; the scene changes when the fade-out has covered the screen.
    void LoadScene(std::optional<std::string> sceneName = std::nullopt);
    void OnLoadSceneCompleted();
};

}  // namespace VantorInteractive::Tamber::Controllers
