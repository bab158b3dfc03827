#pragma once
// The elements of a banner, interstitial, native or video panel, filled in by its template; the
// view only reads them. A template leaves out what its format does not show (a banner has no
// close fill), and the views skip the empty ones.

#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace VantorInteractive::VantorAds {

struct VantorAdData {
    platform::Ref<platform::Text> Name;
    platform::Ref<platform::Text> PromoText;
    platform::Ref<platform::RawImage> Icon;
    platform::Ref<platform::RawImage> AdBG;
    platform::Ref<platform::RawImage> AdImage;
    platform::Ref<platform::Image> RateStarsFill;
    platform::Ref<platform::Text> RateStarsValue;
    platform::Ref<platform::Button> CloseBtn;
    platform::Ref<platform::Image> CloseFill;
    platform::Ref<platform::Button> DownloadBtn;
};

}  // namespace VantorInteractive::VantorAds
