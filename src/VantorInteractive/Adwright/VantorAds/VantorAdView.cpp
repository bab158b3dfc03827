/*
 * Helpers shared by the ad views: opening the store, reporting to the wrapper, and setters for
 * template elements. The setters skip a null element, so a view can fill whatever its template
 * offers without testing first.
 */
#include "VantorInteractive/Adwright/VantorAds/VantorAdView.h"

#include <utility>

#include "VantorInteractive/Adwright/Adwright.h"
#include "VantorInteractive/Adwright/VantorAds/VantorUtils.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace VantorInteractive::VantorAds {

void VantorAdView::OpenStore(Shared::AdTypes adType) const {
    platform::Application::OpenURL(appURL);
    // The wrapper may be absent; the store page has then been opened but no click is reported.
    if (Adwright::Adwright* wrapper = Adwright::Adwright::Instance.Get())
        wrapper->CrossPromoAdClicked(adType, appName);
}

void VantorAdView::ReportDisplay(Shared::AdTypes adType) const {
    if (Adwright::Adwright* wrapper = Adwright::Adwright::Instance.Get())
        wrapper->CrossPromoAdDisplayed(adType, appName);
}

void VantorAdView::ShowRating(platform::Image* stars, platform::Text* count) {
    const float fill = VantorUtils::GetAppRatingFill();
    if (stars) stars->SetFillAmount(fill);
    if (count) count->SetText(VantorUtils::GetAppRatingValue());
}

void VantorAdView::Show(platform::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

void VantorAdView::Show(platform::RawImage* image, std::shared_ptr<platform::Texture> texture) {
    if (image) image->SetTexture(std::move(texture));
}

void VantorAdView::SetShown(platform::Component* element, bool shown) {
    if (element) element->gameObject()->SetActive(shown);
}

void VantorAdView::Place(platform::RectTransform* rect, float x, float y) {
    if (!rect) return;
    // With both anchors at the parent's lower-left corner and the pivot at the centre, the
    // anchored position is the centre's distance from that corner. Stretched anchors left by a
    // template would give x and y another meaning.
    rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition({x, y});
}

}  // namespace VantorInteractive::VantorAds
