/*
 * Builds small canvases, asks BuildDrawList for the flat list of items to paint and compares it
 * with what the objects should look like. Items are painted in list order, so the tests check the
 * order as closely as the contents. Several tests change an object after a first build and build
 * again, because graphics keep some of their lookups between frames. Positions are given in canvas
 * units from the top left, while the items carry screen pixels measured from the bottom left.
 */
#include <gmock/gmock.h>

#include "UiFixture.h"
#include "platform/core/LogCapture.h"
#include "platform/render/Texture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiNavigation.h"

namespace platform::test {
namespace {

using ::testing::ElementsAre;

class UiDrawListTest : public UiTest {};

// A focus ring is listed under a fixed label instead of a graphic's name, so its place in the
// order can be checked as well.
std::vector<std::string> Names(const UiDrawList& list) {
    std::vector<std::string> names;
    for (const UiDrawItem& item : list)
        names.push_back(item.kind == UiDrawKind::FocusRing ? "(focus)" : item.graphic->name());
    return names;
}

// The result points into the list, so the list must be kept in a variable for as long as the item
// is used. Returns null when no graphic has the name, and the first match when several do.
const UiDrawItem* Find(const UiDrawList& list, std::string_view name) {
    for (const UiDrawItem& item : list)
        if (item.graphic->name() == name) return &item;
    return nullptr;
}

TEST_F(UiDrawListTest, ItemsComeCanvasByCanvasThenDepthFirst) {
    // The canvas with the higher order is made first, so an order by creation would fail the first
    // check.
    Canvas* top = MakeCanvas("top", 1);
    Canvas* bottom = MakeCanvas("bottom", 0);
    Image* panel = MakeImage("panel", top, 0, 0, 400, 400);
    Image* icon = MakeImage("icon", panel, 10, 10, 50, 50);
    MakeImage("badge", icon, 0, 0, 10, 10);
    MakeImage("later", top, 0, 0, 10, 10);
    MakeImage("background", bottom, 0, 0, 1280, 720);
    EXPECT_THAT(Names(BuildDrawList()),
                ElementsAre("background", "panel", "icon", "badge", "later"));

    // Order 2 now beats the other canvas's 1, so the background is painted last. The panel moves
    // behind "later" among its siblings and takes icon and badge along.
    bottom->SetSortingOrder(2);
    panel->transform()->SetAsLastSibling();
    EXPECT_THAT(Names(BuildDrawList()),
                ElementsAre("later", "panel", "icon", "badge", "background"));
}

TEST_F(UiDrawListTest, AlphaMultipliesUpTheGroupsAndInvisibleGraphicsAreLeftOut) {
    Canvas* canvas = MakeCanvas("canvas");
    RectTransform* outer = MakeRect("outer", canvas, 0, 0, 400, 400);
    RectTransform* inner = MakeRect("inner", outer, 0, 0, 400, 400);
    outer->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    CanvasGroup* innerGroup = inner->gameObject()->AddComponent<CanvasGroup>();
    innerGroup->SetAlpha(0.5f);
    Image* deep = MakeImage("deep", inner, 0, 0, 10, 10);
    deep->SetColor({1, 0, 0, 0.8f});
    MakeImage("shallow", outer, 0, 0, 10, 10);
    Image* disabled = MakeImage("disabled", canvas, 0, 0, 10, 10);
    disabled->SetEnabled(false);
    MakeImage("inactive", canvas, 0, 0, 10, 10)->gameObject()->SetActive(false);
    // Zero width leaves nothing to paint, even with a height of 10.
    MakeImage("empty", canvas, 0, 0, 0, 10);
    MakeImage("clear", canvas, 0, 0, 10, 10)->SetColor({1, 1, 1, 0});
    {
        // An Image on an object without a RectTransform is reported in the log, and the list below
        // must leave it out.
        ScopedLogCapture log;
        GameObject::Create("plain", canvas->transform())->AddComponent<Image>();
        EXPECT_TRUE(log->Contains("plain Transform"));
    }

    UiDrawList list = BuildDrawList();
    EXPECT_THAT(Names(list), ElementsAre("deep", "shallow"));
    // Its own 0.8 times both groups: 0.8 * 0.5 * 0.5 = 0.2. The shallow image stands under the
    // outer group alone and gets 0.5.
    EXPECT_FLOAT_EQ(list[0].color.a, 0.2f);
    EXPECT_EQ(list[0].color.r, 1.0f) << "only the alpha is scaled";
    EXPECT_FLOAT_EQ(list[1].color.a, 0.5f);

    // The outer group drops out for the deep image: 0.8 * 0.5 = 0.4.
    innerGroup->SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(BuildDrawList()[0].color.a, 0.4f);
    // Still 0.4, but now from the outer group, as the inner one has gone together with its ignore
    // flag.
    innerGroup->SetEnabled(false);
    EXPECT_FLOAT_EQ(BuildDrawList()[0].color.a, 0.4f) << "a disabled group counts for nothing";
    // With the inner group disabled nothing shields the deep image from the outer alpha, so both
    // images vanish.
    Must(outer->GetComponent<CanvasGroup>()).SetAlpha(0);
    EXPECT_TRUE(BuildDrawList().empty());
    canvas->SetEnabled(false);
    // The alpha is restored after the canvas is disabled, so the empty list can only be due to the
    // canvas.
    Must(outer->GetComponent<CanvasGroup>()).SetAlpha(1);
    EXPECT_TRUE(BuildDrawList().empty()) << "a disabled canvas draws nothing";
}

TEST_F(UiDrawListTest, ItemsCarryWhatTheFrontEndNeedsToDrawThem) {
    // Twice the 1280x720 the canvas is laid out in, so sizes and positions double on the screen.
    Canvas::SetScreenSize(2560, 1440);
    Canvas* canvas = MakeCanvas("canvas");
    Image* health = MakeImage("health", canvas, 10, 20, 200, 30);
    health->SetSprite({"ui/bar", nullptr});
    health->SetType(ImageType::Filled);
    health->SetFillMethod(FillMethod::Radial360);
    health->SetFillOrigin(FillOrigin::Top);
    health->SetFillAmount(0.3f);
    Image* plain = MakeImage("plain", canvas, 0, 0, 10, 10);
    plain->SetFillAmount(0.3f);  // not a filled image: drawn whole
    auto* label = MakeRect("label", canvas, 0, 0, 100, 20)->gameObject()->AddComponent<Text>();
    label->SetText("Start day");
    label->SetFontSize(32);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetBestFit(true);
    label->SetWrap(false);
    auto* video = MakeRect("video", canvas, 0, 0, 64, 64)->gameObject()->AddComponent<RawImage>();
    video->SetUvRect({0, 0, 0.5f, 1});
    Button* play = MakeButton("play", canvas, 300, 0, 100, 100);
    Button* shop = MakeButton("shop", canvas, 500, 0, 100, 100);
    shop->SetInteractable(false);
    // The point lies inside "play", which spans 300 to 400 across and 0 to 100 down. No release
    // follows, so the button is still pressed when the list is built.
    EventSystem::PointerDown(ScreenPoint(canvas, 350, 50));

    UiDrawList list = BuildDrawList();
    const UiDrawItem& bar = *Find(list, "health");
    EXPECT_EQ(bar.kind, UiDrawKind::Image);
    // The bar's lower edge is 20 + 30 = 50 units below the top, which is 100 pixels, so y is 1440
    // - 100 = 1340.
    ExpectRect(bar.screenRect, {20, 1340, 400, 60});
    EXPECT_EQ(bar.spriteName, "ui/bar");
    EXPECT_TRUE(bar.filled);
    EXPECT_FLOAT_EQ(bar.fillAmount, 0.3f);
    EXPECT_EQ(bar.fillMethod, FillMethod::Radial360);
    EXPECT_EQ(bar.fillOrigin, FillOrigin::Top);
    // No button sits on this object, and that must differ from a button in its normal state.
    EXPECT_FALSE(bar.controlState.has_value());
    EXPECT_FLOAT_EQ(Find(list, "plain")->fillAmount, 1.0f);

    const UiDrawItem& text = *Find(list, "label");
    EXPECT_EQ(text.kind, UiDrawKind::Text);
    EXPECT_EQ(text.text, "Start day");
    EXPECT_EQ(text.fontSize, 32);
    EXPECT_EQ(text.alignment, TextAnchor::MiddleCenter);
    EXPECT_TRUE(text.bestFit);
    EXPECT_FALSE(text.wrap);

    const UiDrawItem& raw = *Find(list, "video");
    EXPECT_EQ(raw.kind, UiDrawKind::RawImage);
    EXPECT_EQ(raw.uvRect, (Rect{0, 0, 0.5f, 1}));
    // A RawImage without a texture still gets its item, so whoever draws the list has to expect
    // null here.
    EXPECT_EQ(raw.texture, nullptr);

    EXPECT_EQ(Find(list, "play")->controlState, SelectionState::Pressed);
    EXPECT_EQ(Find(list, "shop")->controlState, SelectionState::Disabled);
    EXPECT_EQ(play->currentState(), SelectionState::Pressed);
}

// A graphic keeps its rectangle and the control beside it between frames; both must follow
// the object's components as they change.
TEST_F(UiDrawListTest, AGraphicFollowsItsObjectGainingOrLosingItsRectangleOrItsControl) {
    Canvas* canvas = MakeCanvas("canvas");
    GameObject* face = GameObject::Create("face", canvas->transform());
    auto* image = face->AddComponent<Image>();
    EXPECT_TRUE(BuildDrawList().empty()) << "a plain Transform lays nothing out";

    // The Image was there before the rectangle, so a kept answer of "no rectangle" has to be
    // dropped now.
    Place(face->MakeRectTransform(), 0, 0, 100, 40);
    ASSERT_EQ(Names(BuildDrawList()), std::vector<std::string>{"face"}) << "now a UI object";
    EXPECT_FALSE(BuildDrawList()[0].controlState.has_value());

    auto* button = face->AddComponent<Button>();
    button->SetInteractable(false);
    EXPECT_EQ(BuildDrawList()[0].controlState, SelectionState::Disabled) << "a button added";
    EXPECT_EQ(image->control(), button);

    // The button is gone at once, so a control pointer kept from the last build would dangle if
    // the graphic did not follow the removal.
    Object::DestroyImmediate(button);
    EXPECT_FALSE(BuildDrawList()[0].controlState.has_value()) << "and removed";
}

TEST_F(UiDrawListTest, ARawImageShowsNothingOnceItsOwnerReleasedTheTexture) {
    Canvas* canvas = MakeCanvas("canvas");
    auto* view = MakeRect("ad", canvas, 0, 0, 64, 64)->gameObject()->AddComponent<RawImage>();
    auto texture = std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>{1, 2, 3, 4});
    view->SetTexture(texture);
    UiDrawList before = BuildDrawList();
    ASSERT_NE(Find(before, "ad"), nullptr);
    EXPECT_EQ(Find(before, "ad")->texture, texture);

    // The view still holds the same texture object and is not told of the release. The item stays
    // in the list, but its texture is null.
    texture->Release();
    UiDrawList after = BuildDrawList();
    ASSERT_NE(Find(after, "ad"), nullptr);
    EXPECT_EQ(Find(after, "ad")->texture, nullptr) << "never the picture it held";
}

TEST_F(UiDrawListTest, TheFocusedControlIsRingedOverItsOwnCanvasOnly) {
    Canvas::SetScreenSize(2560, 1440);
    Canvas* game = MakeCanvas("game", 0);
    Canvas* top = MakeCanvas("top", 5);
    MakeButton("play", game, 100, 100, 200, 80);
    MakeImage("later", game, 0, 0, 10, 10);
    MakeImage("badge", top, 1200, 700, 10, 10);
    EXPECT_THAT(Names(BuildDrawList()), ElementsAre("play", "later", "badge"))
        << "no ring before the keys are used";

    // The first key press moves the focus to the only button, and the ring appears from then on.
    UiNavigation::Navigate(NavigationIntent::Down);
    UiDrawList list = BuildDrawList();
    // The ring comes after everything on its own canvas, so "later" cannot cover it, yet before
    // the canvas with order 5, which is painted over it.
    EXPECT_THAT(Names(list), ElementsAre("play", "later", "(focus)", "badge"));
    const UiDrawItem& ring = list[2];
    // The button's rectangle at scale 2: its lower edge is 180 units down, so y is 1440 - 360 =
    // 1080.
    ExpectRect(ring.screenRect, {200, 1080, 400, 160});
    EXPECT_EQ(ring.sortingOrder, 0);
    EXPECT_FLOAT_EQ(ring.scale, 2.0f);
}

}  // namespace
}  // namespace platform::test
