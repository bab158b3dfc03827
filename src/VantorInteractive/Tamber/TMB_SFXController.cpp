#include "VantorInteractive/Tamber/TMB_SFXController.h"

#include "platform/GameObject.h"
#include "platform/SceneManager.h"

namespace VantorInteractive::Tamber::Controllers {

void TMB_SFXController::Awake() {
    if (Instance && Instance.Get() != this) {
        platform::Object::DestroyImmediate(gameObject());
        return;
    }
    Instance = this;
    platform::DontDestroyOnLoad(gameObject());
}

}  // namespace VantorInteractive::Tamber::Controllers
