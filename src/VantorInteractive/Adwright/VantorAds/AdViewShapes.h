#pragma once
// The pictures the cross-promotion views are drawn with, made once in code: white shapes on
// transparent pixels that an Image tints. A rounded card is made at the size it is shown at,
// so its corners stay round however wide the card is.

#include "platform/render/Sprite.h"

namespace VantorInteractive::VantorAds {

class AdViewShapes {
public:
    // A rectangle of width × height canvas units with corners of the given radius.
    static platform::Sprite RoundedCard(int width, int height, int radius);
    static platform::Sprite Disc();
    // Five stars in a row, for a rating bar: draw it grey, and over it gold, filled.
    static platform::Sprite Stars();
};

}  // namespace VantorInteractive::VantorAds
