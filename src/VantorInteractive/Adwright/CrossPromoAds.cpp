#include "VantorInteractive/Adwright/CrossPromoAds.h"

namespace VantorInteractive::Adwright {

// The cross-promotion component arrives with the cross-promotion; this is where it is added.
CrossPromoAds* CrossPromoAds::AddTo(platform::GameObject& /*holder*/) {
    return nullptr;
}

}  // namespace VantorInteractive::Adwright
