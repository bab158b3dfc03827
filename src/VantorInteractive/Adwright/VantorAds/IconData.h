#pragma once
// The elements of an icon view, filled in by its template; the view only reads them.

#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace VantorInteractive::VantorAds {

struct IconData {
    platform::Ref<platform::Text> Name;
    platform::Ref<platform::RawImage> Icon;
    platform::Ref<platform::Image> RateStarsFill;
    platform::Ref<platform::Text> RateStarsValue;
    platform::Ref<platform::Button> DownloadBtn;
};

}  // namespace VantorInteractive::VantorAds
