#pragma once
// The game's one persistent audio player. This part holds its single-instance rule; the
// sources, mixer levels and cross-fades build on it.

#include "platform/Component.h"
#include "platform/Ref.h"

namespace VantorInteractive::Tamber::Controllers {

class TMB_SFXController : public platform::Component {
public:
    static inline platform::Ref<TMB_SFXController> Instance;

    // A later duplicate destroys its object at once; the first one survives scene changes.
    void Awake() override;
};

}  // namespace VantorInteractive::Tamber::Controllers
