/*
 * Holds the table of promoted games and derives from a game's row the list of its creative files.
 * PromotedGames hands out one shared, read-only table, and CreativesOf works from whichever row it
 * is given. A file's link is the game's id as a folder plus a fixed file name, so games can reuse
 * the same image names without clashing. An image added to a row therefore shows up in the
 * creative list with no other change.
 */
#include "kit_demo/DemoGames.h"

namespace kitdemo {

namespace {

// These four are shared between rows. The size and format travel with the file name, so the
// extension and the ImageFormat must be changed together, and so must the orientation in the name
// and the width and height.
constexpr InterstitialImage kLandscapeJpeg{"interstitial-landscape.jpg", 1280, 720,
                                           ImageFormat::Jpeg};
constexpr InterstitialImage kLandscapePng{"interstitial-landscape.png", 1280, 720,
                                          ImageFormat::Png};
constexpr InterstitialImage kPortraitJpeg{"interstitial-portrait.jpg", 720, 1280,
                                          ImageFormat::Jpeg};
constexpr InterstitialImage kPortraitPng{"interstitial-portrait.png", 720, 1280, ImageFormat::Png};

}  // namespace

// The table is built on the first call and lives until the program ends, so references to its rows
// stay valid. The rows are filled by position: a field added in the middle of PromotedGame or
// Palette shifts the values after it, and two swapped colours would still compile.
const std::vector<PromotedGame>& PromotedGames() {
    // Both picture formats appear, in both orientations, because the game decodes either.
    static const std::vector<PromotedGame> games{
        {2001,
         "Mossbrook Ferry",
         "mossbrook-ferry",
         "Vessimo",
         "Simulation",
         {"Steer the morning ferry across a misty lake.",
          "Dock on time and keep every passenger smiling."},
         {{0.42f, 0.74f, 0.80f},
          {0.07f, 0.30f, 0.40f},
          {0.84f, 0.24f, 0.20f},
          {0.96f, 0.93f, 0.85f},
          {0.98f, 0.76f, 0.26f},
          {0.78f, 0.93f, 0.95f}},
         Emblem::Ferry,
         {kLandscapeJpeg, kPortraitJpeg}},
        {2002,
         "Quillfeather Post",
         "quillfeather-post",
         "Vessimo",
         "Casual",
         {"Sort, stamp and deliver letters all over town."},
         {{1.00f, 0.74f, 0.42f},
          {0.78f, 0.30f, 0.24f},
          {0.45f, 0.30f, 0.72f},
          {0.98f, 0.96f, 0.91f},
          {0.20f, 0.58f, 0.52f},
          {1.00f, 0.90f, 0.76f}},
         Emblem::Letter,
         {kLandscapePng}},
        {2003,
         "Cairnfold Quarry",
         "cairnfold-quarry",
         "Tarnwick",
         "Puzzle",
         {"Stack the stones and find the hidden gems.", "A calm puzzle for every coffee break."},
         {{0.46f, 0.52f, 0.68f},
          {0.14f, 0.16f, 0.26f},
          {0.86f, 0.66f, 0.42f},
          {0.62f, 0.64f, 0.68f},
          {0.36f, 0.86f, 0.88f},
          {0.90f, 0.88f, 0.80f}},
         Emblem::Stones,
         {kLandscapeJpeg, kPortraitPng}},
        {2004,
         "Brassleaf Greenhouse",
         "brassleaf-greenhouse",
         "Tarnwick",
         "Simulation",
         {"Grow rare plants under glass and brass."},
         {{0.78f, 0.92f, 0.70f},
          {0.20f, 0.45f, 0.32f},
          {0.22f, 0.60f, 0.28f},
          {0.84f, 0.64f, 0.26f},
          {0.98f, 0.54f, 0.36f},
          {0.86f, 0.97f, 0.78f}},
         Emblem::Leaf,
         {kLandscapePng}},
        {2005,
         "Cobalt Kite Relay",
         "cobalt-kite-relay",
         "Vessimo",
         "Arcade",
         {"Race your kite through the clouds!", "Catch the wind and pass the ribbon on."},
         {{0.58f, 0.80f, 1.00f},
          {0.18f, 0.36f, 0.78f},
          {0.12f, 0.24f, 0.68f},
          {0.90f, 0.22f, 0.28f},
          {0.99f, 0.82f, 0.22f},
          {0.95f, 0.97f, 1.00f}},
         Emblem::Kite,
         {kLandscapeJpeg}},
    };
    return games;
}

// For game 2001 this gives "2001/icon.png", "2001/interstitial-landscape.jpg",
// "2001/interstitial-portrait.jpg", "2001/video.mp4" and "2001/interstitial-video.webm": five
// entries. Game 2002 has a single image and gets four.
std::vector<CreativeFile> CreativesOf(const PromotedGame& game) {
    const std::string folder = std::to_string(game.id) + "/";
    std::vector<CreativeFile> files{{kIcon, folder + kIconFile}};
    for (const InterstitialImage& image : game.interstitials)
        files.push_back({kInterstitialImage, folder + image.fileName});
    files.push_back({kVideo, folder + kVideoFile});
    files.push_back({kInterstitialVideo, folder + kInterstitialVideoFile});
    return files;
}

}  // namespace kitdemo
