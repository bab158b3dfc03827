#pragma once
// Each promoted game's emblem, laid out on the 128-unit design square and placed by a Pen, so
// the same drawing serves the icon, the interstitial pictures and the video frames.

#include "PictureDrawing.h"
#include "kit_demo/DemoGames.h"

namespace kitdemo {

// `phase` (0 to 1, repeating) moves the emblem's one moving part: the ferry's waves, the
// feather, the top stone, the leaves, the kite's tail. 0 is the still picture.
void DrawEmblem(const PromotedGame& game, picture::Canvas& canvas, const picture::Pen& pen,
                float phase);

}  // namespace kitdemo
