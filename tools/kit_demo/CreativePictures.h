#pragma once
// The promoted games' pictures: the icon, the interstitial images and the frames of the two
// videos. Each is a canvas; the caller encodes it.

#include "PictureDrawing.h"
#include "kit_demo/DemoGames.h"

namespace kitdemo {

constexpr int kIconSize = 256;

// A rounded tile in the game's sky colours with its emblem, on a clear background.
picture::Canvas DrawIcon(const PromotedGame& game);

// The sky, the soft lights in it and the hill at the bottom: everything that stays still.
picture::Canvas DrawBackdrop(const PromotedGame& game, int width, int height);

// The emblem, a five-star rating and a play button, laid out for the picture's orientation.
picture::Canvas DrawInterstitial(const PromotedGame& game, int width, int height);

// A frame of the video ad at `t` (0 to 1 over the clip): the emblem sails across the frame
// above a progress bar. `backdrop` is DrawBackdrop's, of the frame's size.
picture::Canvas DrawVideoFrame(const PromotedGame& game, const picture::Canvas& backdrop, float t);

// A frame of the interstitial video: the emblem spins in and grows, lights circle it and the
// play button comes up and beats.
picture::Canvas DrawInterstitialVideoFrame(const PromotedGame& game,
                                           const picture::Canvas& backdrop, float t);

}  // namespace kitdemo
