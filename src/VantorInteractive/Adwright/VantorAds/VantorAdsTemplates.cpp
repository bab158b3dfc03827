/*
 * Builds the ad views' UI in code and registers it as templates, one for each format and
 * orientation. RegisterIfMissing walks a table of formats and stores a small function for each
 * path; when a template is built, that function runs the matching Build function on an empty root.
 * Each builder makes the canvas, adds the view component, lays out the elements with the shared
 * helpers and stores references to them in the view, whose CreateAd later fills in the content.
 * Positions are element centres relative to an anchor, by default the middle of the parent.
 */
#include "VantorInteractive/Adwright/VantorAds/VantorAdsTemplates.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "VantorInteractive/Adwright/VantorAds/AdViewShapes.h"
#include "VantorInteractive/Adwright/VantorAds/VantorAds.h"
#include "VantorInteractive/Adwright/VantorAds/VantorAdsBanner.h"
#include "VantorInteractive/Adwright/VantorAds/VantorAdsIcon.h"
#include "VantorInteractive/Adwright/VantorAds/VantorAdsInterstitial.h"
#include "VantorInteractive/Adwright/VantorAds/VantorAdsInterstitialVideo.h"
#include "VantorInteractive/Adwright/VantorAds/VantorAdsNative.h"
#include "VantorInteractive/Adwright/VantorAds/VantorAdsNativeVideo.h"
#include "VantorInteractive/Adwright/VantorAds/VantorAdsVideo.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/render/Texture.h"
#include "platform/services/VideoPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace VantorInteractive::VantorAds {
namespace {

using platform::TextAnchor;
using platform::UiBuilder;
using platform::UiPlace;

// Palette shared by every builder, so a change here restyles all formats together. The fourth
// number is opacity: kDim at 0.72 lets a little over a quarter of the background through.
constexpr glm::vec4 kCard{0.10f, 0.12f, 0.17f, 0.97f};
constexpr glm::vec4 kCardEdge{0.30f, 0.34f, 0.44f, 1.0f};
constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.72f};
constexpr glm::vec4 kInstall{0.16f, 0.64f, 0.34f, 1.0f};
constexpr glm::vec4 kGold{1.0f, 0.77f, 0.18f, 1.0f};
constexpr glm::vec4 kStarsOff{0.36f, 0.38f, 0.44f, 1.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kMuted{0.78f, 0.81f, 0.88f, 1.0f};
constexpr glm::vec4 kTagText{0.12f, 0.10f, 0.02f, 1.0f};
constexpr glm::vec4 kCloseFace{0.16f, 0.18f, 0.24f, 1.0f};
constexpr glm::vec4 kPicture{0.05f, 0.06f, 0.08f, 1.0f};

// The two elements Stars creates, returned together because a view keeps both and passes both to
// ShowRating.
struct Rating {
    platform::Image* fill = nullptr;
    platform::Text* count = nullptr;
};

// A card with a thin lighter rim, so it stands off any background.
platform::Image* Card(UiBuilder& ui, const std::string& name, UiPlace place, int radius = 22,
                      glm::vec4 color = kCard) {
    UiPlace rim = place;
    // Four units more in each dimension leave two on every side, and a radius larger by two keeps
    // the corners parallel. A 196 by 292 card gets a 200 by 296 rim, with radius 24 around 22. The
    // rim is added first, so the card covers all but its edge.
    rim.size += glm::vec2(4.0f);
    platform::Image* edge = ui.AddPanel(name + " Rim", rim, kCardEdge);
    edge->SetSprite(AdViewShapes::RoundedCard(static_cast<int>(rim.size.x),
                                              static_cast<int>(rim.size.y), radius + 2));
    edge->SetRaycastTarget(false);
    platform::Image* card = ui.AddPanel(name, place, color);
    card->SetSprite(AdViewShapes::RoundedCard(static_cast<int>(place.size.x),
                                              static_cast<int>(place.size.y), radius));
    return card;
}

// Makes two nested objects: an outer one with the dark backing and an inner one, stretched over
// it, with the picture. The inner one is returned, so a caller that wants to resize the whole has
// to go through its parent.
platform::RawImage* Picture(UiBuilder& ui, const std::string& name, UiPlace place) {
    platform::GameObject* node = ui.AddNode(name, place);
    node->AddComponent<platform::Image>()->SetColor(kPicture);
    UiBuilder inside(node->transform());
    auto* picture = inside.AddNode("Picture", {})->AddComponent<platform::RawImage>();
    UiBuilder::Stretch(*picture->gameObject()->MakeRectTransform<platform::RectTransform>());
    picture->SetRaycastTarget(false);
    return picture;
}

// Starts empty, as the view writes the text when an ad is shown. It wraps within the given size
// and ignores the pointer, so a label never blocks a button under it.
platform::Text* Label(UiBuilder& ui, const std::string& name, UiPlace place, int size,
                      glm::vec4 color = kWhite, TextAnchor align = TextAnchor::MiddleLeft) {
    platform::Text* text = ui.AddLabel(name, place, "", size, color, align);
    text->SetWrap(true);
    text->SetRaycastTarget(false);
    return text;
}

// Five stars, gold up to the rating, and the made-up count beside or under them.
Rating Stars(UiBuilder& ui, glm::vec2 at, float width, int countSize, bool countBelow,
             TextAnchor align = TextAnchor::MiddleLeft) {
    // A fifth of the width gives five square star cells: a width of 110 makes the row 22 high.
    const glm::vec2 size{width, width / 5.0f};
    platform::Image* off = ui.AddPanel("Stars", {.position = at, .size = size}, kStarsOff);
    off->SetSprite(AdViewShapes::Stars());
    off->SetRaycastTarget(false);
    Rating rating;
    // Same place and size as the grey row, so the gold covers it exactly; the horizontal fill
    // amount then decides how much gold shows.
    rating.fill = ui.AddPanel("RateStarsFill", {.position = at, .size = size}, kGold);
    rating.fill->SetSprite(AdViewShapes::Stars());
    rating.fill->SetType(platform::ImageType::Filled);
    rating.fill->SetFillMethod(platform::FillMethod::Horizontal);
    rating.fill->SetRaycastTarget(false);
    // Below, the count drops half the row plus three quarters of the font size: a row 150 wide at
    // y -74 with size 18 puts it at -74 - 15 - 13.5 = -102.5. Beside, its centre is 70 past the
    // row's end, and with a 130 wide label that leaves a gap of 5.
    const glm::vec2 countAt = countBelow ? at + glm::vec2(0.0f, -size.y / 2.0f - countSize * 0.75f)
                                         : at + glm::vec2(size.x / 2.0f + 70.0f, 0.0f);
    // The align argument matters only for a count below the stars; beside them the text is
    // left-aligned so it stays next to the row.
    rating.count = Label(ui, "RateStarsValue",
                         {.position = countAt, .size = {countBelow ? width : 130.0f, 30.0f}},
                         countSize, kMuted, countBelow ? align : TextAnchor::MiddleLeft);
    return rating;
}

// A button without an Image keeps its look; this is not treated as an error.
void SetFace(platform::Button* button, platform::Sprite face) {
    if (auto* image = button->GetComponent<platform::Image>()) image->SetSprite(std::move(face));
}

platform::Button* Action(UiBuilder& ui, const std::string& name, UiPlace place,
                         const std::string& label, glm::vec4 color, int fontSize) {
    platform::Button* button = ui.AddButton(name, place, label, color);
    // A radius of half the height gives fully round ends: 150 by 40 becomes a pill with radius 20,
    // and 30 by 30 becomes a circle.
    SetFace(button, AdViewShapes::RoundedCard(static_cast<int>(place.size.x),
                                              static_cast<int>(place.size.y),
                                              static_cast<int>(place.size.y / 2.0f)));
    if (auto* text = button->GetComponentInChildren<platform::Text>()) text->SetFontSize(fontSize);
    return button;
}

// The tag and its text both ignore the pointer, so it can overlap a card's corner without taking
// presses from what lies beneath.
void AdTag(UiBuilder& ui, UiPlace place) {
    platform::Image* tag = ui.AddPanel("Ad Tag", place, kGold);
    tag->SetSprite(AdViewShapes::RoundedCard(static_cast<int>(place.size.x),
                                             static_cast<int>(place.size.y), 8));
    tag->SetRaycastTarget(false);
    UiBuilder inside(tag->transform());
    platform::Text* text = inside.AddLabel("Text", {}, "Ad", 18, kTagText);
    UiBuilder::Stretch(*text->gameObject()->MakeRectTransform<platform::RectTransform>());
    text->SetRaycastTarget(false);
}

platform::RawImage* Icon(UiBuilder& ui, UiPlace place) {
    // The icon sits on a rounded plate a little larger than itself.
    platform::Image* plate = ui.AddPanel(
        "Icon Plate", {place.anchor, place.position, place.size + glm::vec2(8.0f)}, kCardEdge);
    plate->SetSprite(AdViewShapes::RoundedCard(static_cast<int>(place.size.x + 8.0f),
                                               static_cast<int>(place.size.y + 8.0f), 18));
    plate->SetRaycastTarget(false);
    auto* icon = ui.AddNode("Icon", place)->AddComponent<platform::RawImage>();
    icon->SetRaycastTarget(false);
    return icon;
}

// Gives the rect that Stretch and the views' Panel fields need, starting from any UI component on
// the object.
platform::RectTransform* RectOf(platform::Component* element) {
    return element->gameObject()->MakeRectTransform<platform::RectTransform>();
}

// A video surface: the player draws into a texture made here, which the picture shows.
platform::RawImage* VideoSurface(UiBuilder& ui, UiPlace place) {
    platform::RawImage* surface = Picture(ui, "AdImage", place);
    auto* player = surface->gameObject()->AddComponent<platform::VideoPlayer>();
    // A blank 16 by 9 texture with four bytes a pixel, 576 in all. Player and picture must share
    // this one object, or the video would play without being seen.
    auto target = std::make_shared<platform::Texture>(16, 9, std::vector<std::uint8_t>(16 * 9 * 4));
    player->SetTargetTexture(target);
    surface->SetTexture(target);
    return surface;
}

// Returns the object rather than the panel component, because the views switch the whole overlay,
// text included, with SetActive.
platform::GameObject* Loader(UiBuilder& ui, UiPlace place) {
    platform::Image* panel = ui.AddPanel("LoaderPanel", place, {0.0f, 0.0f, 0.0f, 0.55f});
    panel->SetRaycastTarget(false);
    UiBuilder inside(panel->transform());
    platform::Text* text = inside.AddLabel("Text", {}, "Loading video...", 28, kMuted);
    UiBuilder::Stretch(*RectOf(text));
    text->SetRaycastTarget(false);
    return panel->gameObject();
}

glm::vec2 Resolution(bool portrait) {
    return portrait ? platform::Canvas::kPortrait : platform::Canvas::kLandscape;
}

// Canvas and view go on the template's root itself, before any child exists; the caller then fills
// the returned view's references as it creates the elements.
template <class View>
View* Root(platform::GameObject& root, bool portrait, int order) {
    UiBuilder::MakeCanvas(root, Resolution(portrait), order);
    return root.AddComponent<View>();
}

// Full-screen dim that takes the pointer, so nothing behind an interstitial is played.
void Dim(UiBuilder& ui) {
    // Unlike the decorative panels, this one keeps its raycast target, which is what stops the
    // pointer. It has to be added before the card and the close button, as they must stay above
    // it.
    platform::Image* dim = ui.AddPanel("Dim", {}, kDim);
    UiBuilder::Stretch(*RectOf(dim));
}

// --- The views ------------------------------------------------------------------------------

void BuildIcon(platform::GameObject& root, bool portrait) {
    auto* view = Root<VantorAdsIcon>(root, portrait, VantorAdsTemplates::kViewSortingOrder);
    UiBuilder ui(root.transform());
    // The card hangs from the middle of the left edge and is 196 wide, so a centre at 110 leaves
    // 12 units to the screen's edge in portrait, and 118 leaves 20 in landscape.
    const glm::vec2 at = portrait ? glm::vec2{110.0f, 0.0f} : glm::vec2{118.0f, 40.0f};
    platform::Image* card =
        Card(ui, "Card", {.anchor = {0.0f, 0.5f}, .position = at, .size = {196.0f, 292.0f}});
    // From here positions are relative to the card, so the contents move along when the card's own
    // place changes.
    UiBuilder in(card->transform());
    view->Components.Icon = Icon(in, {.position = {0.0f, 64.0f}, .size = {120.0f, 120.0f}});
    view->Components.Name = Label(in, "Name", {.position = {0.0f, -20.0f}, .size = {180.0f, 34.0f}},
                                  20, kWhite, TextAnchor::MiddleCenter);
    Rating rating = Stars(in, {0.0f, -50.0f}, 110.0f, 15, true, TextAnchor::MiddleCenter);
    view->Components.RateStarsFill = rating.fill;
    view->Components.RateStarsValue = rating.count;
    // No listener is attached here; the view binds OpenURL itself in CreateAd, which needs this
    // reference to be set.
    view->Components.DownloadBtn =
        Action(in, "DownloadBtn", {.position = {0.0f, -116.0f}, .size = {150.0f, 40.0f}},
               "Play now", kInstall, 20);
    AdTag(in, {.anchor = {0.0f, 1.0f}, .position = {26.0f, -18.0f}, .size = {36.0f, 22.0f}});
}

void BuildBanner(platform::GameObject& root, bool portrait) {
    auto* view = Root<VantorAdsBanner>(root, portrait, VantorAdsTemplates::kViewSortingOrder);
    UiBuilder ui(root.transform());
    const float width = portrait ? 700.0f : 920.0f;
    const float height = portrait ? 150.0f : 112.0f;
    platform::Image* card = Card(ui, "Card",
                                 {.anchor = {0.5f, 0.0f},
                                  .position = {0.0f, height / 2.0f + 12.0f},
                                  .size = {width, height}},
                                 20);
    UiBuilder in(card->transform());
    const float left = -width / 2.0f;
    // Leaves 13 units above and below the icon: 124 for the portrait height of 150, 86 for the
    // landscape 112.
    const float iconSide = height - 26.0f;
    view->Components.Icon = Icon(
        in, {.position = {left + 16.0f + iconSide / 2.0f, 0.0f}, .size = {iconSide, iconSide}});
    // Left edge shared by name, promo and stars, 18 past the icon. In portrait it is -350 + 34 +
    // 124 = -192, so the 330 wide texts end at 138, clear of the button that starts at 175.
    // Widening the texts means checking that gap in both orientations.
    const float textX = left + 34.0f + iconSide;
    const float textW = portrait ? 330.0f : 520.0f;
    view->Components.Name = Label(
        in, "Name",
        {.position = {textX + textW / 2.0f, height / 2.0f - 26.0f}, .size = {textW, 32.0f}}, 24);
    view->Components.PromoText =
        Label(in, "PromoText",
              {.position = {textX + textW / 2.0f, portrait ? -8.0f : -4.0f},
               .size = {textW, portrait ? 52.0f : 30.0f}},
              18, kMuted);
    // Half the row's width of 100 is added to textX, so the first star lines up with the texts
    // above.
    Rating rating = Stars(in, {textX + 50.0f, -height / 2.0f + 22.0f}, 100.0f, 15, false);
    view->Components.RateStarsFill = rating.fill;
    view->Components.RateStarsValue = rating.count;
    view->Components.DownloadBtn = Action(
        in, "DownloadBtn",
        {.position = {width / 2.0f - 100.0f, 0.0f}, .size = {portrait ? 150.0f : 160.0f, 56.0f}},
        "Install", kInstall, 24);
    AdTag(in, {.anchor = {0.0f, 1.0f}, .position = {24.0f, -4.0f}, .size = {36.0f, 22.0f}});
    platform::Button* close = Action(
        in, "Close", {.anchor = {1.0f, 1.0f}, .position = {-20.0f, -20.0f}, .size = {30.0f, 30.0f}},
        "x", kCloseFace, 18);
    // The banner has no close button among its Components, so the press is wired here. The
    // listener holds a Ref and checks it, so a press after the view is gone does nothing.
    platform::Ref<VantorAdsBanner> banner(view);
    close->onClick().AddListener([banner] {
        if (VantorAdsBanner* b = banner.Get()) b->CloseInterstitial();
    });
}

// The interstitial close: a round button in a ring that fills while the button is locked.
platform::Button* CloseControl(UiBuilder& ui, platform::Image** fill) {
    // Ring and button share a centre; 72 against 60 leaves a band of 6 units visible around the
    // button, where the gold fill can be seen growing clockwise or back as the view sets it.
    const UiPlace ring{
        .anchor = {1.0f, 1.0f}, .position = {-56.0f, -56.0f}, .size = {72.0f, 72.0f}};
    platform::Image* back = ui.AddPanel("CloseRing", ring, kStarsOff);
    back->SetSprite(AdViewShapes::Disc());
    back->SetRaycastTarget(false);
    *fill = ui.AddPanel("CloseFill", ring, kGold);
    (*fill)->SetSprite(AdViewShapes::Disc());
    (*fill)->SetType(platform::ImageType::Filled);
    (*fill)->SetFillMethod(platform::FillMethod::Radial360);
    (*fill)->SetFillOrigin(platform::FillOrigin::Top);
    (*fill)->SetRaycastTarget(false);
    // Added after the ring and the fill so that it lies on top of both. Locking is left to the
    // view, which turns the button off in CreateAd.
    platform::Button* close =
        ui.AddButton("CloseBtn", {ring.anchor, ring.position, {60.0f, 60.0f}}, "X", kCloseFace);
    SetFace(close, AdViewShapes::Disc());
    if (auto* text = close->GetComponentInChildren<platform::Text>()) text->SetFontSize(28);
    return close;
}

// Icon, name, promo, rating and the call to action of an interstitial, in a column or a row.
void InfoBlock(UiBuilder& in, VantorAdData& c, glm::vec2 origin, bool column, float width) {
    if (column) {
        c.Icon = Icon(in, {.position = origin + glm::vec2(0.0f, 150.0f), .size = {128.0f, 128.0f}});
        c.Name =
            Label(in, "Name", {.position = origin + glm::vec2(0.0f, 54.0f), .size = {width, 44.0f}},
                  32, kWhite, TextAnchor::MiddleCenter);
        c.PromoText = Label(in, "PromoText",
                            {.position = origin + glm::vec2(0.0f, -12.0f), .size = {width, 70.0f}},
                            22, kMuted, TextAnchor::MiddleCenter);
        Rating r =
            Stars(in, origin + glm::vec2(0.0f, -74.0f), 150.0f, 18, true, TextAnchor::MiddleCenter);
        c.RateStarsFill = r.fill;
        c.RateStarsValue = r.count;
        c.DownloadBtn =
            Action(in, "DownloadBtn",
                   {.position = origin + glm::vec2(0.0f, -170.0f), .size = {260.0f, 64.0f}},
                   "Install", kInstall, 28);
        return;
    }
    c.Icon = Icon(in, {.position = origin + glm::vec2(-width / 2.0f + 60.0f, 0.0f),
                       .size = {104.0f, 104.0f}});
    // A reference point 170 right of where the texts begin, not their edge. With origin 0 and
    // width 980 it is -190: the 520 wide texts run from -360 to 160, the stars start at -360 too,
    // the icon ends at -378 and the button begins at 265.
    const float textX = origin.x - width / 2.0f + 130.0f + 170.0f;
    c.Name = Label(in, "Name",
                   {.position = {textX + 90.0f, origin.y + 34.0f}, .size = {520.0f, 38.0f}}, 28);
    c.PromoText =
        Label(in, "PromoText",
              {.position = {textX + 90.0f, origin.y - 4.0f}, .size = {520.0f, 34.0f}}, 19, kMuted);
    Rating r = Stars(in, {textX - 110.0f, origin.y - 38.0f}, 120.0f, 16, false);
    c.RateStarsFill = r.fill;
    c.RateStarsValue = r.count;
    c.DownloadBtn =
        Action(in, "DownloadBtn",
               {.position = {origin.x + width / 2.0f - 120.0f, origin.y}, .size = {210.0f, 62.0f}},
               "Install", kInstall, 26);
}

void BuildInterstitial(platform::GameObject& root, bool portrait) {
    auto* view =
        Root<VantorAdsInterstitial>(root, portrait, VantorAdsTemplates::kInterstitialSortingOrder);
    UiBuilder ui(root.transform());
    VantorAdData& c = view->Components;
    // The picture fills the screen behind, dimmed; the card holds it again, whole.
    c.AdBG = Picture(ui, "AdBG", {});
    // Picture returned the inner object, so it is the parent, which holds the backing, that must
    // be stretched over the screen.
    UiBuilder::Stretch(
        *c.AdBG->gameObject()->parent()->MakeRectTransform<platform::RectTransform>());
    Dim(ui);
    // The landscape card is wide enough for the picture and the text column side by side; the
    // portrait one stacks them.
    const glm::vec2 cardSize = portrait ? glm::vec2{640.0f, 1040.0f} : glm::vec2{1060.0f, 600.0f};
    platform::Image* card = Card(ui, "Card", {.size = cardSize}, 28);
    UiBuilder in(card->transform());
    if (portrait) {
        // The picture spans y 131 to 469 in the card, and the icon plate below it reaches up to
        // 68, so the two do not meet.
        c.AdImage = Picture(in, "AdImage", {.position = {0.0f, 300.0f}, .size = {600.0f, 338.0f}});
        InfoBlock(in, c, {0.0f, -150.0f}, true, 560.0f);
    } else {
        // The picture covers x -510 to 150 and the text column 185 to 505, inside a card that ends
        // at 530. The column layout serves here as well, because 320 units are too narrow for the
        // row.
        c.AdImage =
            Picture(in, "AdImage", {.position = {-180.0f, 30.0f}, .size = {660.0f, 372.0f}});
        InfoBlock(in, c, {345.0f, 10.0f}, true, 320.0f);
    }
    AdTag(in, {.anchor = {0.0f, 1.0f}, .position = {34.0f, -22.0f}, .size = {40.0f, 24.0f}});
    // CloseControl hands the fill back through a plain pointer, which is then stored in the view's
    // reference.
    platform::Image* fill = nullptr;
    c.CloseBtn = CloseControl(ui, &fill);
    c.CloseFill = fill;
}

void BuildInterstitialVideo(platform::GameObject& root, bool portrait) {
    auto* view = Root<VantorAdsInterstitialVideo>(root, portrait,
                                                  VantorAdsTemplates::kInterstitialSortingOrder);
    UiBuilder ui(root.transform());
    VantorAdData& c = view->Components;
    c.AdBG = Picture(ui, "AdBG", {});
    UiBuilder::Stretch(
        *c.AdBG->gameObject()->parent()->MakeRectTransform<platform::RectTransform>());
    Dim(ui);
    const glm::vec2 videoSize = portrait ? glm::vec2{680.0f, 383.0f} : glm::vec2{1000.0f, 563.0f};
    const glm::vec2 videoAt = portrait ? glm::vec2{0.0f, 260.0f} : glm::vec2{0.0f, 70.0f};
    // The returned picture carries the video player on the same object; the view finds that player
    // with GetComponentInChildren in Awake.
    c.AdImage = VideoSurface(ui, {.position = videoAt, .size = videoSize});
    // Loader and replay button are children of the video's picture, so their default position
    // centres them on it, and they follow if the video is moved.
    UiBuilder onVideo(c.AdImage->gameObject()->transform());
    view->LoaderPanel = Loader(onVideo, {.size = videoSize});
    // The remaining playback as a bar along the video's lower edge.
    platform::Image* fill =
        ui.AddPanel("CloseFill",
                    {.position = videoAt - glm::vec2(0.0f, videoSize.y / 2.0f + 4.0f),
                     .size = {videoSize.x, 8.0f}},
                    kGold);
    // This fill runs the other way from the still interstitial's: it starts full and shrinks with
    // the playback left, whereas there it grows until the close button unlocks.
    fill->SetType(platform::ImageType::Filled);
    fill->SetFillMethod(platform::FillMethod::Horizontal);
    fill->SetRaycastTarget(false);
    c.CloseFill = fill;
    // The countdown sits on a disc of its own object, so hiding the text hides the disc.
    platform::Image* timerDisc = ui.AddPanel(
        "VideoTimer", {.anchor = {0.0f, 1.0f}, .position = {56.0f, -56.0f}, .size = {60.0f, 60.0f}},
        kCloseFace);
    timerDisc->SetSprite(AdViewShapes::Disc());
    timerDisc->SetRaycastTarget(false);
    auto* seconds = timerDisc->gameObject()->AddComponent<platform::Text>();
    seconds->SetFontSize(26);
    seconds->SetColor(kWhite);
    seconds->SetAlignment(TextAnchor::MiddleCenter);
    seconds->SetRaycastTarget(false);
    view->VideoTimer = seconds;
    // The card has to stay below the progress bar: in landscape its top edge is at -284 + 64 =
    // -220 and the bar ends at -219.5, so any change to videoAt or videoSize needs a matching
    // change here.
    const glm::vec2 barSize = portrait ? glm::vec2{680.0f, 520.0f} : glm::vec2{1000.0f, 128.0f};
    const glm::vec2 barAt = portrait ? glm::vec2{0.0f, -230.0f} : glm::vec2{0.0f, -284.0f};
    platform::Image* bar = Card(ui, "Card", {.position = barAt, .size = barSize}, 24);
    UiBuilder in(bar->transform());
    // Portrait leaves 520 units of height, enough for the column. The landscape strip is only 128
    // high, so icon, texts and button go in a row with 10 units free at each end.
    if (portrait)
        InfoBlock(in, c, {0.0f, -10.0f}, true, 600.0f);
    else
        InfoBlock(in, c, {0.0f, 0.0f}, false, barSize.x - 20.0f);
    AdTag(in, {.anchor = {0.0f, 1.0f}, .position = {30.0f, -18.0f}, .size = {40.0f, 24.0f}});
    platform::Button* replay =
        Action(onVideo, "ReplayButton", {.size = {220.0f, 70.0f}}, "Replay", kCloseFace, 28);
    // The object is stored, as the view shows and hides the button as a whole: hidden in CreateAd,
    // shown in OnVideoEnded.
    view->ReplayButton = replay->gameObject();
    // A checked Ref is captured instead of the raw pointer, so a late press cannot reach a
    // destroyed view.
    platform::Ref<VantorAdsInterstitialVideo> target(view);
    replay->onClick().AddListener([target] {
        if (VantorAdsInterstitialVideo* v = target.Get()) v->ReplayVideo();
    });
    // No ring here, unlike CloseControl: this button is hidden until it may be used, so there is
    // no locked state to show.
    c.CloseBtn = ui.AddButton(
        "CloseBtn", {.anchor = {1.0f, 1.0f}, .position = {-56.0f, -56.0f}, .size = {60.0f, 60.0f}},
        "X", kCloseFace);
    SetFace(c.CloseBtn.Get(), AdViewShapes::Disc());
    if (auto* text = c.CloseBtn->GetComponentInChildren<platform::Text>()) text->SetFontSize(28);
}

// The native panel's texts and action under its picture.
void NativeInfo(UiBuilder& in, VantorAdData& c, float width, float top) {
    const float left = -width / 2.0f;
    c.Icon = Icon(in, {.position = {left + 56.0f, top - 46.0f}, .size = {76.0f, 76.0f}});
    // Centre of the name, whose left edge is 110 into the card. For width 440 that is -220 + 110 +
    // 155 = 45 with a 310 wide label, so it begins at -110, where the stars begin as well.
    const float textX = left + 110.0f + (width - 130.0f) / 2.0f;
    c.Name =
        Label(in, "Name", {.position = {textX, top - 24.0f}, .size = {width - 130.0f, 32.0f}}, 24);
    Rating r = Stars(in, {left + 110.0f + 50.0f, top - 58.0f}, 100.0f, 15, false);
    c.RateStarsFill = r.fill;
    c.RateStarsValue = r.count;
    c.PromoText =
        Label(in, "PromoText", {.position = {0.0f, top - 116.0f}, .size = {width - 32.0f, 52.0f}},
              19, kMuted);
    c.DownloadBtn = Action(in, "DownloadBtn",
                           {.position = {0.0f, top - 176.0f}, .size = {width - 40.0f, 54.0f}},
                           "Install", kInstall, 24);
}

void BuildNative(platform::GameObject& root, bool portrait) {
    auto* view = Root<VantorAdsNative>(root, portrait, VantorAdsTemplates::kViewSortingOrder);
    UiBuilder ui(root.transform());
    const glm::vec2 size{440.0f, 470.0f};
    const glm::vec2 at = portrait ? glm::vec2{0.0f, -200.0f} : glm::vec2{380.0f, -60.0f};
    platform::Image* card = Card(ui, "Card", {.position = at, .size = size}, 24);
    // A positioned show moves this rect, so it must be the card that holds all the contents and
    // not one of the elements inside.
    view->Panel = RectOf(card);
    UiBuilder in(card->transform());
    view->Components.AdImage =
        Picture(in, "AdImage", {.position = {0.0f, 108.0f}, .size = {408.0f, 230.0f}});
    NativeInfo(in, view->Components, size.x, -10.0f);
    AdTag(in, {.anchor = {0.0f, 1.0f}, .position = {30.0f, -16.0f}, .size = {40.0f, 24.0f}});
}

void BuildNativeVideo(platform::GameObject& root, bool portrait) {
    auto* view = Root<VantorAdsNativeVideo>(root, portrait, VantorAdsTemplates::kViewSortingOrder);
    UiBuilder ui(root.transform());
    const glm::vec2 size{440.0f, 470.0f};
    // Same card size and places as the still native panel, so either format fits the same gap in a
    // layout; keep both in step.
    const glm::vec2 at = portrait ? glm::vec2{0.0f, -200.0f} : glm::vec2{380.0f, -60.0f};
    platform::Image* card = Card(ui, "Card", {.position = at, .size = size}, 24);
    view->Panel = RectOf(card);
    UiBuilder in(card->transform());
    view->Components.AdImage =
        VideoSurface(in, {.position = {0.0f, 108.0f}, .size = {408.0f, 230.0f}});
    UiBuilder onVideo(view->Components.AdImage->gameObject()->transform());
    // Sized like the surface and centred on it, so the overlay covers the video area exactly.
    view->LoaderPanel = Loader(onVideo, {.size = {408.0f, 230.0f}});
    NativeInfo(in, view->Components, size.x, -10.0f);
    AdTag(in, {.anchor = {0.0f, 1.0f}, .position = {30.0f, -16.0f}, .size = {40.0f, 24.0f}});
}

void BuildVideo(platform::GameObject& root, bool portrait) {
    auto* view = Root<VantorAdsVideo>(root, portrait, VantorAdsTemplates::kViewSortingOrder);
    UiBuilder ui(root.transform());
    const glm::vec2 size{400.0f, 300.0f};
    const glm::vec2 at = portrait ? glm::vec2{0.0f, 330.0f} : glm::vec2{-380.0f, 0.0f};
    platform::Image* card = Card(ui, "Card", {.position = at, .size = size}, 22);
    view->Panel = RectOf(card);
    UiBuilder in(card->transform());
    // The surface is not kept in a field here; only the panel and the name label are stored in the
    // view.
    VideoSurface(in, {.position = {0.0f, 34.0f}, .size = {376.0f, 211.0f}});
    // The label ends at x 51 and the button beside it starts at 57, so a longer label would run
    // into the button.
    view->AppName =
        Label(in, "AppName", {.position = {-64.0f, -112.0f}, .size = {230.0f, 40.0f}}, 22);
    // The first button of the view: its press opens the store page.
    Action(in, "DownloadBtn", {.position = {122.0f, -112.0f}, .size = {130.0f, 46.0f}}, "Play now",
           kInstall, 20);
    AdTag(in, {.anchor = {0.0f, 1.0f}, .position = {30.0f, -16.0f}, .size = {40.0f, 24.0f}});
}

using Builder = void (*)(platform::GameObject&, bool);

// One row of the table: suffix completes the template's path, name is given to the template, and
// build lays it out.
struct Format {
    const char* suffix;
    const char* name;
    Builder build;
};

// Each row is handled once for landscape and once for portrait, so seven rows cover fourteen
// paths. A new format needs a builder with the Builder signature and a row here.
constexpr Format kFormats[] = {
    {"/IconAd", "IconAd", BuildIcon},
    {"/BannerAd", "BannerAd", BuildBanner},
    {"/InterstitialAd", "InterstitialAd", BuildInterstitial},
    {"/InterstitialVideoAd", "InterstitialVideoAd", BuildInterstitialVideo},
    {"/NativeAd", "NativeAd", BuildNative},
    {"/NativeVideoAd", "NativeVideoAd", BuildNativeVideo},
    {"/VideoAd", "VideoAd", BuildVideo},
};

}  // namespace

// Can be called repeatedly: paths that already have a template are skipped, so a second call adds
// nothing.
void VantorAdsTemplates::RegisterIfMissing() {
    for (Shared::Orientation orientation :
         {Shared::Orientation::Landscape, Shared::Orientation::Portrait}) {
        const bool portrait = orientation == Shared::Orientation::Portrait;
        for (const Format& format : kFormats) {
            const std::string path = VantorAds::TemplatePath(orientation, format.suffix);
            // A template already registered under this path wins over the built-in one, which
            // allows a custom design to take its place if registered earlier.
            if (platform::Template::Find(path)) continue;
            // Copied so that the stored function can capture it by value; it outlives this pass of
            // the loop, and a reference to format would not.
            const Builder build = format.build;
            platform::Template::Register(
                path,
                platform::Template(format.name, [build, portrait](platform::GameObject& root) {
                    build(root, portrait);
                }));
        }
    }
}

}  // namespace VantorInteractive::VantorAds
