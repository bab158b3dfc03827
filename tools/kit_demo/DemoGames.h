#pragma once
// What the kit server's demo mode serves: the kit's own game, which promotes five games of a
// made-up maker, and for each of those the look of its creatives. The data file and the
// pictures are both made from these tables, so a creative the file names is always drawn.

#include <string>
#include <vector>

#include "PictureDrawing.h"

namespace kitdemo {

// The project the game itself fetches at start (the shipped TMBSettings record).
struct DemoProject {
    static constexpr int kId = 1042;
    static constexpr const char* kName = "Cellblock Shift";
    static constexpr const char* kSignature = "QvLmTrWbXeNcYkHsPdGaJuZoRiFtMlBnVcEqKwSx";
    static constexpr const char* kBrand = "Quorlane";
    static constexpr const char* kCategory = "Simulation";
    static constexpr const char* kSlug = "cellblock-shift";
};

// Shared by the five promoted games: one maker, one signature.
constexpr const char* kMakerSignature = "HwTzPkRnLdYvGsMbXqJcFeUaNoWiKtSrBmDlCyEh";

constexpr const char* kPlatforms[] = {"Google", "Apple", "Amazon", "UDP"};

enum class Emblem { Ferry, Letter, Stones, Leaf, Kite };

// The game's colours: a sky gradient behind everything, the emblem's own colour, a body
// colour, an accent for highlights and the call-to-action button, and a pale tint.
struct Palette {
    picture::Colour skyTop, skyBottom, main, body, accent, light;
};

enum class ImageFormat { Png, Jpeg };

struct InterstitialImage {
    const char* fileName;
    int width;
    int height;
    ImageFormat format;
};

struct PromotedGame {
    int id;
    const char* name;
    const char* slug;  // the store path
    const char* brand;
    const char* category;
    std::vector<const char*> messages;
    Palette palette;
    Emblem emblem;
    std::vector<InterstitialImage> interstitials;
};

// AdType numbers as the game reads them.
enum AdType { kIcon = 1, kInterstitialImage = 2, kVideo = 4, kInterstitialVideo = 7 };

struct CreativeFile {
    int adType;
    std::string fileLink;  // "<id>/<file name>", relative to the creatives folder
};

const std::vector<PromotedGame>& PromotedGames();

// The game's creatives in the order the data file lists them: icon, images, video,
// interstitial video.
std::vector<CreativeFile> CreativesOf(const PromotedGame& game);

constexpr const char* kIconFile = "icon.png";
constexpr const char* kVideoFile = "video.mp4";
constexpr const char* kInterstitialVideoFile = "interstitial-video.webm";

}  // namespace kitdemo
