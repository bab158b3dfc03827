#pragma once
// The front-end's face of the test ad network's full-screen ads: while AdNetwork::ShownAd is
// set, a test creative covers the whole window, bars included, over everything else (the game,
// its UI, the debug overlay and any alert or share sheet, as an SDK's own activity would). It
// reads "Test ad" and the creative's name; a rewarded video adds its reward and a bar that
// fills towards the minimum time that earns it. A ring counts down to the close control, which
// then takes its place in the top-right corner: an "×" button with a "Close" caption, which
// calls AdNetwork::CloseShownAd.
//
// The creative's canvas exists only while an ad shows, so the rest of the time the game's
// picture keeps its own bars. It follows the shape of the screen (the shorter side of the
// landscape reference resolution kept), so it is scaled as the game's UI is and still reaches
// every edge. Being modal (Renderer::kModalSortingOrder and above), it catches every click
// and InputPump keeps keys and controller buttons from the game; Enter, Escape and the
// controller's A and B close the ad once the control is there.
//
// It follows the ad in LateUpdate, so an ad shown during a frame's updates is on screen in that
// same frame; it survives scene changes.

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/services/AdNetwork.h"

namespace platform {
class Canvas;
class Image;
class Text;
}  // namespace platform

namespace desktop {

class TestAdOverlay : public platform::Component {
public:
    // Over the alert and the share sheet, which an ad covers.
    static constexpr int kSortingOrder = 2100;
    static constexpr const char* kCloseButton = "TestAdCloseButton";

    // Makes the overlay in the current world; the creative is built when an ad shows.
    static TestAdOverlay* Create();

    void LateUpdate() override;

private:
    void Build(const platform::ShownTestAd& ad);
    void BuildMotif(platform::GameObject& screen);
    void BuildText(platform::GameObject& screen, const platform::ShownTestAd& ad);
    void BuildRewardProgress(platform::GameObject& screen, const platform::ShownTestAd& ad);
    void BuildCloseCorner(platform::GameObject& screen);
    void FitToScreen();
    void ShowProgress();
    void ShowCloseCorner();

    platform::Ref<platform::GameObject> screen_;
    platform::Ref<platform::Canvas> canvas_;
    platform::Ref<platform::GameObject> countdown_;
    platform::Ref<platform::Image> countdownRing_;
    platform::Ref<platform::Text> countdownText_;
    platform::Ref<platform::GameObject> close_;
    platform::Ref<platform::Image> progressFill_;
    platform::Ref<platform::Text> progressCaption_;
    std::optional<double> shownAt_;  // the ad the creative was built for
};

}  // namespace desktop
