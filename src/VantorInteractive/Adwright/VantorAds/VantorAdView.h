#pragma once
// What every cross-promotion view does alike: it remembers the game it shows, opens that
// game's store page from its download button and reports displays and clicks to the
// analytics through the mediation wrapper.
//
// A view is refilled in place by later shows, so its buttons are bound by removing this view's
// own handler before adding it again: one press runs one handler however often it was filled,
// and handlers the template bound itself stay.

#include <memory>
#include <string>

#include "VantorInteractive/Shared/Enums.h"
#include "platform/core/Component.h"
#include "platform/ui/Button.h"

namespace platform {
class Image;
class RawImage;
class RectTransform;
class Text;
class Texture;
}  // namespace platform

namespace VantorInteractive::VantorAds {

class VantorAdView : public platform::Component {
public:
    std::string appURL;
    std::string appName;

protected:
    // Opens appURL (http and https only) and reports one click of the format.
    void OpenStore(Shared::AdTypes adType) const;
    void ReportDisplay(Shared::AdTypes adType) const;

    // A fresh made-up rating: the star bar's fill and the count under it.
    static void ShowRating(platform::Image* stars, platform::Text* count);
    static void Show(platform::Text* text, const std::string& value);
    static void Show(platform::RawImage* image, std::shared_ptr<platform::Texture> texture);
    static void SetShown(platform::Component* element, bool shown);
    // Moves `rect` so its centre lies at (x, y), in canvas units from the lower-left corner.
    static void Place(platform::RectTransform* rect, float x, float y);

    template <class View>
    static void BindOnce(platform::Button* button, View* view, void (View::*action)()) {
        if (!button) return;
        button->onClick().RemoveListener(view, action);
        button->onClick().AddListener(view, action);
    }
};

}  // namespace VantorInteractive::VantorAds
