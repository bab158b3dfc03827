#pragma once
// The loading screen: shows a bar (or a spinning icon) while the scene the session names in
// GameManager::NextSceneToLoad is built in the background with its activation held back.
//
// After DelayTime seconds the load starts. The bar first follows the load's progress, which
// the engine holds at 0.9 until activation is allowed; from 0.8 on it runs quickly to full,
// and once it is (nearly) full with the load at 0.9 ActivateLevel fades the screen, switches
// to the gameplay music when the gameplay is next, and lets the loaded scene replace this one.
// The fill advances the same way when only the icon is shown.
//
// The delay and the bar run on game time, so the screen expects to be opened with time
// running, as every operation that leaves a scene for it sets the time scale first.

#include <memory>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Image.h"

namespace VantorInteractive::Tamber::Controllers {

class TMB_LoadingScreen : public platform::Component {
public:
    enum class LoadingTypes { Bar = 0, Icon = 1 };

    // Seconds of game time before the background load starts.
    float DelayTime = 3.0f;
    LoadingTypes LoadingType = LoadingTypes::Bar;
    platform::Ref<platform::GameObject> LoadingBar;
    platform::Ref<platform::Image> LoadingBarFill;
    platform::Ref<platform::GameObject> LoadingIcon;
    std::shared_ptr<platform::AsyncOperation> Async;
    // Activation has been started.
    bool LevelLoadComplete = false;

    void Start() override;
    void Update() override;

    // Shows the indicator LoadingType names, with the bar empty.
    void InitializeController();
    // The loading screen's placement and a native cross-promotion ad.
    void InitializeAds();
    platform::Routine StartLevelLoad();
    platform::Routine ActivateLevel();

    // Where the bar stands, 0 to 1; kept here so a scene without a fill image still loads.
    float Fill() const { return fill_; }

private:
    void SetFill(float fill);

    float fill_ = 0.0f;
};

}  // namespace VantorInteractive::Tamber::Controllers
