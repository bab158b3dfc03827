#pragma once
// A white disc with a soft edge, drawn once in code and shared: the UI draws a sprite tinted by
// its image's colour, so one disc serves the store's coins and the loading spinner's dots.

#include "platform/render/Sprite.h"

namespace content {

platform::Sprite DiscSprite();

}  // namespace content
