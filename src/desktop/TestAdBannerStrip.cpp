/*
 * Mirrors the ad network's banner as a strip of UI, rebuilt from nothing whenever its size or
 * position changes. LateUpdate compares the banner's state with the one last built, destroys the
 * old strip and calls Build for the new one; a hidden banner is an empty optional and leaves no
 * strip. The helpers place the strip against its screen edge and draw the accent line on the
 * opposite side. Both take the top as anchor 1 and the bottom as 0, so the two must keep agreeing.
 */
#include "desktop/TestAdBannerStrip.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/SceneManager.h"
#include "platform/services/AdNetwork.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace desktop {
namespace {

using platform::AdBannerPosition;
using platform::AdBannerSize;
using platform::UiBuilder;

constexpr glm::vec4 kPaper{0.97f, 0.96f, 0.93f, 1.0f};
constexpr glm::vec4 kInk{0.09f, 0.11f, 0.22f, 1.0f};
constexpr glm::vec4 kAmber{0.99f, 0.76f, 0.29f, 1.0f};
constexpr glm::vec4 kGrey{0.42f, 0.44f, 0.50f, 1.0f};
constexpr float kEdge = 3.0f;  // the accent line on the side that faces the game

std::string SizeText(AdBannerSize size) {
    const platform::AdBannerDimensions d = platform::DimensionsOf(size);
    return d.width == 0 ? "full width × " + std::to_string(d.height)
                        : std::to_string(d.width) + " × " + std::to_string(d.height);
}

// Anchored to the edge the banner sits on, so it stays there whatever the canvas's size.
void PlaceStrip(platform::RectTransform& rect, AdBannerSize size, AdBannerPosition position) {
    const platform::AdBannerDimensions d = platform::DimensionsOf(size);
    const float edge = position == AdBannerPosition::TOP ? 1.0f : 0.0f;
    // A width of 0 splits the anchors across the canvas, and the size delta of 0 set below then
    // adds nothing to that span. Other widths put both anchors at the middle, where the delta is
    // the width itself.
    if (d.width == 0) {
        rect.SetAnchors({0.0f, edge}, {1.0f, edge});
    } else {
        rect.SetAnchors({0.5f, edge}, {0.5f, edge});
    }
    // The pivot lies on the same edge as the anchors, so at position 0 the strip touches the edge
    // and its height grows inward.
    rect.SetPivot({0.5f, edge});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    rect.SetSizeDelta({static_cast<float>(d.width), static_cast<float>(d.height)});
}

void AddEdge(platform::GameObject& strip, AdBannerPosition position) {
    platform::GameObject* line =
        platform::GameObject::CreateUI("TestAdBannerEdge", strip.transform());
    platform::RectTransform* rect = line->MakeRectTransform();
    // The line runs along the strip's inner side, where the game continues.
    const float inner = position == AdBannerPosition::TOP ? 0.0f : 1.0f;
    rect->SetAnchors({0.0f, inner}, {1.0f, inner});
    rect->SetPivot({0.5f, inner});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    // The width is 0 because the anchors already span the strip; only the thickness is added.
    rect->SetSizeDelta({0.0f, kEdge});
    line->AddComponent<platform::Image>()->SetColor(kAmber);
}

}  // namespace

// Only the lasting root is made here. The canvas belongs to Build and is made and destroyed with
// each banner.
TestAdBannerStrip* TestAdBannerStrip::Create() {
    platform::GameObject* root = platform::GameObject::Create("TestAdBannerStrip");
    auto* strip = root->AddComponent<TestAdBannerStrip>();
    platform::DontDestroyOnLoad(root);
    return strip;
}

void TestAdBannerStrip::LateUpdate() {
    const platform::BannerStatus banner = platform::AdNetwork::Banner();
    const std::optional<Shown> current =
        banner.visible ? std::optional<Shown>(Shown{banner.size, banner.position}) : std::nullopt;
    // Nothing to do while the state is unchanged, unless a banner should be visible and its strip
    // has been destroyed from elsewhere: then it is built again.
    if (current == shown_ && (!current || strip_)) return;
    if (strip_) platform::Object::Destroy(strip_.Get());
    strip_ = nullptr;
    shown_ = current;
    if (current) Build(*current);
}

void TestAdBannerStrip::Build(const Shown& banner) {
    platform::GameObject* root = platform::GameObject::CreateUI("TestAdBanner", transform());
    UiBuilder::MakeCanvas(*root, platform::Canvas::kLandscape, kSortingOrder);
    strip_ = root;
    platform::GameObject* strip =
        platform::GameObject::CreateUI("TestAdBannerView", root->transform());
    PlaceStrip(*strip->MakeRectTransform(), banner.size, banner.position);
    strip->AddComponent<platform::Image>()->SetColor(kPaper);
    AddEdge(*strip, banner.position);

    const float height = static_cast<float>(platform::DimensionsOf(banner.size).height);
    // The text shrinks with a low strip and stops at 20: a height of 50 gives 20, a height of 32
    // gives 12.8, cut to 12.
    const int font = static_cast<int>(std::min(20.0f, height * 0.4f));
    UiBuilder in(strip->transform());
    platform::Image* tag =
        in.AddPanel("TestAdBannerTag",
                    {.anchor = {0.0f, 1.0f}, .position = {38, -19}, .size = {64, 24}}, kAmber);
    UiBuilder(tag->transform())
        .AddLabel("TestAdBannerTagLabel", {.size = {64, 24}}, "Test ad", 13, kInk);
    platform::Text* label =
        in.AddLabel("TestAdBannerLabel", {.size = {200, height}}, "Test ad · banner", font, kInk);
    UiBuilder::Stretch(*label->rectTransform());
    in.AddLabel("TestAdBannerSize",
                {.anchor = {1.0f, 0.0f}, .position = {-68, 13}, .size = {120, 20}},
                SizeText(banner.size), 13, kGrey, platform::TextAnchor::MiddleRight);
}

}  // namespace desktop
