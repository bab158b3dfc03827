#pragma once
// The front-end's face of the test ad network's banner: while AdNetwork::Banner() is visible,
// a strip of the banner's size sits at the top or the bottom of the game's picture, over the
// game's UI and the scene fader as an SDK's own view would be (under the debug overlay and the
// modal cards). It reads "Test ad · banner" and the size it stands for.
//
// Sizes are density-independent pixels; on the landscape canvas one of them is one canvas
// unit, so the strip is scaled as the game's UI is. A width of 0 spans the full width, any
// other width is centred. The strip catches the clicks that land on it, as a banner does, and
// nothing else. It survives scene changes and follows the banner in LateUpdate.

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/services/AdSdkTypes.h"

namespace platform {
class Canvas;
}

namespace desktop {

class TestAdBannerStrip : public platform::Component {
public:
    // Over the game's UI and its fades, under the debug overlay and the modal canvases.
    static constexpr int kSortingOrder = 1990;

    // Makes the strip's canvas in the current world, hidden until a banner shows.
    static TestAdBannerStrip* Create();

    void LateUpdate() override;

private:
    struct Shown {
        platform::AdBannerSize size;
        platform::AdBannerPosition position;
        bool operator==(const Shown&) const = default;
    };

    void Build(const Shown& banner);

    platform::Ref<platform::GameObject> strip_;
    std::optional<Shown> shown_;
};

}  // namespace desktop
