/*
 * Shows the ad network's current test ad as a full-screen creative and keeps its progress and
 * close corner up to date. LateUpdate takes the ad's start time as its identity: when that changes
 * it destroys the old screen, clears the references into it and builds the next one, then fits the
 * canvas and refreshes the moving parts. Only a rewarded video gets progress parts, and
 * ShowProgress relies on their references being null otherwise. The time shown and the right to
 * close come from AdNetwork; the overlay keeps no clock of its own.
 */
#include "desktop/TestAdOverlay.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/BotAdBreak.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace desktop {
namespace {

using platform::AdNetwork;
using platform::UiBuilder;

constexpr glm::vec4 kNavy{0.09f, 0.11f, 0.22f, 1.0f};
constexpr glm::vec4 kDeepBand{0.13f, 0.16f, 0.31f, 1.0f};
constexpr glm::vec4 kSlate{0.22f, 0.26f, 0.44f, 1.0f};
constexpr glm::vec4 kCoral{0.95f, 0.42f, 0.36f, 1.0f};
constexpr glm::vec4 kAmber{0.99f, 0.76f, 0.29f, 1.0f};
constexpr glm::vec4 kTeal{0.22f, 0.74f, 0.70f, 1.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kMist{0.78f, 0.82f, 0.92f, 1.0f};

// The text column sits right of the motif.
constexpr float kColumnX = 250.0f;
constexpr glm::vec2 kCorner{-60.0f, -60.0f};  // the close control from the top-right corner
constexpr float kProgressWidth = 440.0f;

// The creative's discs are drawn large, and the game's shared disc is too coarse for them.
std::shared_ptr<platform::Texture> DrawLargeDisc() {
    constexpr int kSide = 256;
    std::vector<std::uint8_t> rgba;
    rgba.reserve(kSide * kSide * 4);
    const float centre = kSide / 2.0f;
    // Leaves room for the soft rim: with a centre of 128 the radius is 126.5, and the fade ends at
    // 127.25, still inside the picture.
    const float radius = centre - 1.5f;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // Measured from the middle of the pixel, hence the half: the disc's centre lies
            // between pixels 127 and 128, which keeps the disc symmetric.
            const float distance = std::hypot(x + 0.5f - centre, y + 0.5f - centre);
            // Coverage falls from 1 to 0 over 1.5 pixels around the radius: full up to a distance
            // of 125.75, one half at 126.5, nothing from 127.25 on. The clamp keeps the alpha
            // below within a byte.
            const float cover = std::clamp((radius - distance) / 1.5f + 0.5f, 0.0f, 1.0f);
            // White in the transparent pixels too: the colour comes from the image's tint, and
            // only the alpha carries the shape.
            for (int channel = 0; channel < 3; ++channel) rgba.push_back(255);
            rgba.push_back(static_cast<std::uint8_t>(std::lround(cover * 255.0f)));
        }
    return std::make_shared<platform::Texture>(kSide, kSide, std::move(rgba));
}

platform::Sprite LargeDisc() {
    // Drawn on the first call and shared by all discs from then on; the static keeps the texture
    // to the end of the process.
    static const std::shared_ptr<platform::Texture> disc = DrawLargeDisc();
    return {"desktop/TestAdDisc", disc};
}

platform::Image* Disc(UiBuilder& ui, const std::string& name, glm::vec2 at, float size,
                      glm::vec4 color) {
    platform::Image* disc = ui.AddPanel(name, {.position = at, .size = {size, size}}, color);
    disc->SetSprite(LargeDisc());
    // Discs are decoration: a click goes through to whatever lies behind them.
    disc->SetRaycastTarget(false);
    return disc;
}

// A band across the full width of the screen, `height` units from its lower edge.
void Band(platform::GameObject& screen, const std::string& name, float height, glm::vec4 color) {
    platform::GameObject* band = platform::GameObject::CreateUI(name, screen.transform());
    platform::RectTransform* rect = band->MakeRectTransform();
    // Anchored to both ends of the lower edge, so the width follows the screen and the size delta
    // below adds only the height.
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    rect->SetPivot({0.5f, 0.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    rect->SetSizeDelta({0.0f, height});
    band->AddComponent<platform::Image>()->SetColor(color);
}

std::string RewardText(const platform::AdPlacement& placement) {
    return "Reward: " + std::to_string(placement.rewardAmount) + " " + placement.rewardName;
}

// The placement a rewarded video pays out for: its own, or the settings' when shown unnamed.
platform::AdPlacement PlacementOf(const platform::ShownTestAd& ad) {
    // Amount and reward name stay those of the settings even when the ad names its own placement:
    // only the name is replaced.
    platform::AdPlacement placement = AdNetwork::Settings().rewardedPlacement;
    if (!ad.placement.empty()) placement.name = ad.placement;
    return placement;
}

// The bots find the close control by this name.
static_assert(std::string_view(TestAdOverlay::kCloseButton) == content::BotAdBreak::kCloseButton);

}  // namespace

TestAdOverlay* TestAdOverlay::Create() {
    platform::GameObject* root = platform::GameObject::Create("TestAdOverlay");
    auto* overlay = root->AddComponent<TestAdOverlay>();
    platform::DontDestroyOnLoad(root);
    return overlay;
}

void TestAdOverlay::LateUpdate() {
    const platform::ShownTestAd* ad = AdNetwork::ShownAd();
    // The start time tells one ad from the next, so a second ad is noticed even if no frame
    // without an ad came between them. Two ads with the very same start time would count as one.
    const std::optional<double> current =
        ad ? std::optional<double>(ad->shownAt) : std::optional<double>();
    // The second condition builds the screen again when it was destroyed from elsewhere while its
    // ad still shows.
    if (current != shownAt_ || (ad && !screen_)) {
        if (screen_) platform::Object::Destroy(screen_.Get());
        // The old creative goes at the end of the frame; nothing may follow its parts meanwhile.
        screen_ = nullptr;
        canvas_ = nullptr;
        countdown_ = nullptr;
        countdownRing_ = nullptr;
        countdownText_ = nullptr;
        close_ = nullptr;
        progressFill_ = nullptr;
        progressCaption_ = nullptr;
        shownAt_ = current;
        if (ad) Build(*ad);
    }
    // Without an ad there is no screen, and the updates below have nothing to work on.
    if (!screen_) return;
    FitToScreen();
    ShowProgress();
    ShowCloseCorner();
}

void TestAdOverlay::Build(const platform::ShownTestAd& ad) {
    platform::GameObject* screen = platform::GameObject::CreateUI("TestAdScreen", transform());
    // The canvas is remembered because FitToScreen changes its reference resolution as the
    // window's shape changes.
    canvas_ = UiBuilder::MakeCanvas(*screen, platform::Canvas::kLandscape, kSortingOrder);
    screen_ = screen;
    // The field comes first so that the parts added after it are drawn over it.
    platform::GameObject* field =
        platform::GameObject::CreateUI("TestAdField", screen->transform());
    UiBuilder::Stretch(*field->MakeRectTransform());
    field->AddComponent<platform::Image>()->SetColor(kNavy);  // opaque: it catches every click
    Band(*screen, "TestAdBand", 150.0f, kDeepBand);
    BuildMotif(*screen);
    BuildText(*screen, ad);
    // An interstitial has no progress parts; their references stay null from the reset in
    // LateUpdate.
    if (ad.format == platform::TestAdFormat::RewardedVideo) BuildRewardProgress(*screen, ad);
    BuildCloseCorner(*screen);
    FitToScreen();
}

// A ring with two discs crossing it: the creative's picture, drawn from shapes.
void TestAdOverlay::BuildMotif(platform::GameObject& screen) {
    UiBuilder ui(screen.transform());
    const glm::vec2 centre{-330.0f, 30.0f};
    // The ring is two discs: 360 across with a hole of 230 on top, which leaves a band 65 wide.
    // The hole is painted, not cut, so its colour must stay that of the field behind it.
    Disc(ui, "TestAdRing", centre, 360.0f, kCoral);
    Disc(ui, "TestAdRingHole", centre, 230.0f, kNavy);
    Disc(ui, "TestAdSun", centre + glm::vec2(120.0f, 95.0f), 170.0f, kAmber);
    Disc(ui, "TestAdDrop", centre + glm::vec2(-105.0f, -120.0f), 120.0f, kTeal);
    Disc(ui, "TestAdSeed", centre + glm::vec2(15.0f, -10.0f), 60.0f, kWhite);
}

void TestAdOverlay::BuildText(platform::GameObject& screen, const platform::ShownTestAd& ad) {
    UiBuilder ui(screen.transform());
    platform::Image* tag = ui.AddPanel(
        "TestAdTag", {.anchor = {0.0f, 1.0f}, .position = {95, -50}, .size = {130, 40}}, kAmber);
    UiBuilder(tag->transform()).AddLabel("TestAdLabel", {.size = {130, 40}}, ad.label, 22, kNavy);
    ui.AddLabel("TestAdCreative", {.position = {kColumnX, 110}, .size = {640, 70}}, ad.creative,
                54);
    ui.AddLabel("TestAdSubtitle", {.position = {kColumnX, 50}, .size = {640, 36}},
                "A test creative from the test ad network", 24, kMist);
    // The note takes the place in the column where a rewarded video has its reward line, so the
    // two must not appear together.
    if (ad.format == platform::TestAdFormat::Interstitial)
        ui.AddLabel("TestAdNote", {.position = {kColumnX, -10}, .size = {640, 32}},
                    "No real advertiser, nothing to buy", 22, kMist);
    ui.AddLabel("TestAdFooter", {.anchor = {0.5f, 0.0f}, .position = {0, 75}, .size = {900, 32}},
                "Shown while the game runs with test ads", 20, kMist);
}

void TestAdOverlay::BuildRewardProgress(platform::GameObject& screen,
                                        const platform::ShownTestAd& ad) {
    UiBuilder ui(screen.transform());
    ui.AddLabel("TestAdReward", {.position = {kColumnX, -5}, .size = {640, 40}},
                RewardText(PlacementOf(ad)), 30, kAmber);
    platform::Image* track = ui.AddPanel(
        "TestAdProgress", {.position = {kColumnX, -60}, .size = {kProgressWidth, 16}}, kSlate);
    // The fill is as large as its track and is never resized: ShowProgress uncovers it from 0 to 1
    // through the fill amount.
    platform::Image* fill =
        UiBuilder(track->transform())
            .AddPanel("TestAdProgressFill", {.size = {kProgressWidth, 16}}, kAmber);
    fill->SetType(platform::ImageType::Filled);
    fill->SetFillMethod(platform::FillMethod::Horizontal);
    fill->SetFillAmount(0.0f);
    progressFill_ = fill;
    progressCaption_ = ui.AddLabel("TestAdProgressCaption",
                                   {.position = {kColumnX, -95}, .size = {640, 30}}, "", 20, kMist);
}

void TestAdOverlay::BuildCloseCorner(platform::GameObject& screen) {
    UiBuilder ui(screen.transform());
    const glm::vec2 topRight{1.0f, 1.0f};
    // The countdown and the close button share one anchor, position and size; ShowCloseCorner sees
    // to it that only one of them is active.
    platform::GameObject* countdown =
        ui.AddNode("TestAdCountdown", {.anchor = topRight, .position = kCorner, .size = {64, 64}});
    UiBuilder ring(countdown->transform());
    Disc(ring, "TestAdCountdownTrack", {}, 64.0f, kSlate);
    // The sweep lies between the track and the hole, both centred with it, so of its 64 units only
    // a rim 8 wide is seen, filling round from the top.
    platform::Image* sweep = Disc(ring, "TestAdCountdownSweep", {}, 64.0f, kAmber);
    sweep->SetType(platform::ImageType::Filled);
    sweep->SetFillMethod(platform::FillMethod::Radial360);
    sweep->SetFillOrigin(platform::FillOrigin::Top);
    Disc(ring, "TestAdCountdownHole", {}, 48.0f, kNavy);
    countdownRing_ = sweep;
    countdownText_ =
        ring.AddLabel("TestAdCountdownText", {.position = {-170, 0}, .size = {240, 36}}, "", 22,
                      kMist, platform::TextAnchor::MiddleRight);
    countdown_ = countdown;

    platform::Button* close = ui.AddButton(
        kCloseButton, {.anchor = topRight, .position = kCorner, .size = {64, 64}}, "×", kSlate);
    // Done before the caption is added, while the × is the button's only text; afterwards the
    // search would have two labels to choose from.
    if (auto* label = close->GetComponentInChildren<platform::Text>()) label->SetFontSize(40);
    // The caption is part of the button: a click on the word closes the ad too.
    UiBuilder(close->transform())
        .AddLabel("TestAdCloseCaption", {.position = {-90, 0}, .size = {100, 40}}, "Close", 26,
                  kWhite, platform::TextAnchor::MiddleRight);
    // The listener captures nothing and asks the network afresh at the click, so it holds no
    // pointer to an ad or to this overlay.
    close->onClick().AddListener([] {
        // A click queued while the ad closed by itself must not reach the next ad.
        if (AdNetwork::ShownAd() && AdNetwork::IsCloseAvailable()) AdNetwork::CloseShownAd();
    });
    close_ = close->gameObject();
    // Starts hidden; ShowCloseCorner, run later in the same LateUpdate, shows it at once if
    // closing is already allowed.
    close_->SetActive(false);
}

// The landscape reference stretched along the screen's longer side: the UI's scale, no bars.
void TestAdOverlay::FitToScreen() {
    if (!canvas_) return;
    const glm::vec2 screen = canvas_->screenSize();
    // A screen without an area has no aspect, and a height of 0 would be divided by below.
    if (screen.x <= 0.0f || screen.y <= 0.0f) return;
    const glm::vec2 reference = platform::Canvas::kLandscape;
    const float aspect = screen.x / screen.y;
    // One side of the reference is kept and the other grown, never shrunk, so the layout always
    // has its full room. Were the reference 1600 by 900, a screen of 2000 by 1000 would give 1800
    // by 900, and a square one 1600 by 1600.
    const glm::vec2 fitted = aspect >= reference.x / reference.y
                                 ? glm::vec2(reference.y * aspect, reference.y)
                                 : glm::vec2(reference.x, reference.x / aspect);
    if (canvas_->referenceResolution() != fitted) canvas_->SetReferenceResolution(fitted);
}

void TestAdOverlay::ShowProgress() {
    if (!progressFill_ || !progressCaption_) return;
    const double minimum = AdNetwork::Settings().minimumRewardedSeconds;
    const double shown = AdNetwork::ShownAdSeconds();
    // With no minimum to watch the reward counts as earned at once, which also avoids dividing by
    // zero.
    const double share = minimum > 0.0 ? std::clamp(shown / minimum, 0.0, 1.0) : 1.0;
    progressFill_->SetFillAmount(static_cast<float>(share));
    // Rounded up, so the caption does not reach 0 before the reward is earned: with a minimum of
    // 15 and 4.2 seconds shown, 10.8 are left and it reads 11. Once the share is 1 the number is
    // not used.
    const int left = static_cast<int>(std::ceil(minimum - shown));
    progressCaption_->SetText(
        share >= 1.0 ? "Reward earned" : "Watch " + std::to_string(left) + " s more to earn it");
}

void TestAdOverlay::ShowCloseCorner() {
    const bool available = AdNetwork::IsCloseAvailable();
    // Each part is switched only when its state differs, since this runs in every frame of the ad.
    if (close_ && close_->activeSelf() != available) close_->SetActive(available);
    if (countdown_ && countdown_->activeSelf() == available) countdown_->SetActive(!available);
    if (available || !countdownRing_ || !countdownText_) return;
    const double delay = AdNetwork::Settings().closeControlDelay;
    // Held at 0, since the delay may have passed on this clock while the network does not yet
    // allow closing.
    const double left = std::max(0.0, delay - AdNetwork::ShownAdSeconds());
    // The ring fills as the wait runs out: with a delay of 5 and 2.5 seconds shown it is half
    // full, and the text, rounded up, reads 3. Without a delay it is simply full.
    countdownRing_->SetFillAmount(delay > 0.0 ? static_cast<float>(1.0 - left / delay) : 1.0f);
    countdownText_->SetText("Close in " + std::to_string(static_cast<int>(std::ceil(left))) + " s");
}

}  // namespace desktop
