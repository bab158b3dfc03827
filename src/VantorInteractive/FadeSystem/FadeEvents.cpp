/*
 * Passes the fade-out's end event on to the FadeSystem instance, doing nothing without an instance
 * or a listener.
 */
#include "VantorInteractive/FadeSystem/FadeEvents.h"

#include "VantorInteractive/FadeSystem/FadeSystem.h"

namespace VantorInteractive::Tamber::Controllers {

void FadeEvents::OnFadeCompleted() {
    FadeSystem* fade = FadeSystem::Instance.Get();
    if (fade && fade->OnSceneLoaded.HasListeners()) fade->OnSceneLoaded.Invoke();
}

}  // namespace VantorInteractive::Tamber::Controllers
