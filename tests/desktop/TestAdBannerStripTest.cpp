/*
 * Checks where the test ad strip lies, how it is drawn and which clicks it takes, with a red
 * button filling the canvas behind it as the game. That button serves two purposes: a red pixel
 * means the game shows through, and its click count tells whether a click got past the strip. Each
 * check starts a fresh engine, loads a banner through the ad network, steps frames until it is up,
 * then reads the view's rectangle, the drawn pixels or the count. Start has to come before Load,
 * since it configures and starts the network.
 */
#include "desktop/TestAdBannerStrip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "DesktopFixture.h"
#include "platform/services/AdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace desktop::test {
namespace {

using namespace platform;

// The strip over a full-screen red game button, with the test ad network started.
class TestAdBannerStripTest : public DesktopTest {
protected:
    void Start(int width, int height) {
        Engine::Reset();
        Renderer& renderer = MakeRenderer(width, height);
        renderer_ptr = &renderer;
        TestAdBannerStrip::Create();
        Canvas* canvas = MakeCanvas();
        GameObject* object = GameObject::CreateUI("GameButton", canvas->transform());
        UiBuilder::Stretch(*object->MakeRectTransform());
        object->AddComponent<Image>()->SetColor({1, 0, 0, 1});
        object->AddComponent<Button>()->onClick().AddListener([this] { ++gameClicks; });
        TestAdSettings settings;
        settings.loadDelay = 0.1;
        AdNetwork::Configure(settings);
        AdNetwork::Init("banner-test-key");
    }
    // Steps 0.2 seconds, twice the load delay set in Start, rounded up to whole frames. A failed
    // assertion here returns from this helper only, so the calling test carries on.
    void Load(AdBannerSize size, AdBannerPosition position) {
        AdNetwork::LoadBanner(size, position);
        Step(static_cast<int>(std::ceil(0.2 / kStep)));
        ASSERT_TRUE(AdNetwork::Banner().visible);
    }
    static GameObject* View() { return GameObject::Find("TestAdBannerView"); }
    // Without a view this is an empty rectangle, so a position check fails instead of reading
    // through a null pointer.
    static Rect ViewRect() {
        GameObject* view = View();
        return view ? view->GetComponent<RectTransform>()->WorldRect() : Rect{};
    }
    void ClickAt(glm::vec2 at) {
        EventSystem::PointerDown(at);
        EventSystem::PointerUp(at);
        Step();
    }

    // Borrowed from the fixture and set again by each Start; it must not be used between the
    // renderer's reset and the next Start.
    Renderer* renderer_ptr = nullptr;
    int gameClicks = 0;
};

// In screen pixels: one density-independent pixel is one canvas unit, scaled with the UI;
// a width of 0 spans the game's picture, any other is centred; a letterboxed window keeps
// the strip on the picture, inside its bars.
TEST_F(TestAdBannerStripTest, TheStripLiesAtTheTopOrTheFootAtItsSizeScaledAsTheUi) {
    using Size = AdBannerSize;
    using Position = AdBannerPosition;
    struct Case {
        int width, height;
        Size size;
        Position position;
        Rect expected;
    };
    // At 1920x1080 the scale is 1.5: a 320x50 banner becomes 480x75, with x = (1920 - 480) / 2 =
    // 720 and y = 1080 - 75 = 1005. At 1280x900 the picture stays 720 high between bars of 90, so
    // its foot is at 810 and the banner starts at 760.
    const Case cases[] = {
        {1280, 720, Size::BANNER, Position::BOTTOM, {480, 670, 320, 50}},
        {1280, 720, Size::BANNER, Position::TOP, {480, 0, 320, 50}},
        {1280, 720, Size::LARGE, Position::BOTTOM, {480, 630, 320, 90}},
        {1280, 720, Size::LARGE, Position::TOP, {480, 0, 320, 90}},
        {1280, 720, Size::RECTANGLE, Position::BOTTOM, {490, 470, 300, 250}},
        {1280, 720, Size::RECTANGLE, Position::TOP, {490, 0, 300, 250}},
        {1280, 720, Size::SMART, Position::BOTTOM, {0, 670, 1280, 50}},
        {1280, 720, Size::SMART, Position::TOP, {0, 0, 1280, 50}},
        {1920, 1080, Size::BANNER, Position::BOTTOM, {720, 1005, 480, 75}},
        {1920, 1080, Size::SMART, Position::TOP, {0, 0, 1920, 75}},
        {640, 360, Size::RECTANGLE, Position::BOTTOM, {245, 235, 150, 125}},
        {1280, 900, Size::BANNER, Position::BOTTOM, {480, 760, 320, 50}},
        {1280, 900, Size::SMART, Position::TOP, {0, 90, 1280, 50}},
        {1600, 720, Size::SMART, Position::BOTTOM, {160, 670, 1280, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " size " +
                     std::to_string(static_cast<int>(c.size)) + " position " +
                     std::to_string(static_cast<int>(c.position)));
        // The renderer draws into the surface, so it goes first; the pointer is cleared so the
        // freed surface cannot be freed again.
        renderer_.reset();
        if (surface_) SDL_FreeSurface(surface_);
        surface_ = nullptr;
        Start(c.width, c.height);
        Load(c.size, c.position);
        const Rect rect = ViewRect();
        EXPECT_NEAR(rect.x, c.expected.x, 0.5f);
        EXPECT_NEAR(rect.y, c.expected.y, 0.5f);
        EXPECT_NEAR(rect.width, c.expected.width, 0.5f);
        EXPECT_NEAR(rect.height, c.expected.height, 0.5f);
        renderer_ptr->DrawFrame();
        // Just inside its corners the strip is drawn, just outside them the game is.
        EXPECT_FALSE(Near(At(rect.center()), Rgb(255, 0, 0), 40));
        EXPECT_FALSE(Near(At(rect.min() + glm::vec2(2, 2)), Rgb(255, 0, 0), 40));
        EXPECT_FALSE(Near(At(rect.max() - glm::vec2(3, 3)), Rgb(255, 0, 0), 40));
        // Samples the side facing the middle of the picture, as the other side may be a bar or off
        // the screen: y 667 for a strip starting at 670, y 53 for one ending at 50.
        const glm::vec2 outside = c.position == Position::BOTTOM
                                      ? glm::vec2(rect.center().x, rect.y - 3)
                                      : glm::vec2(rect.center().x, rect.max().y + 3);
        EXPECT_TRUE(Near(At(outside), Rgb(255, 0, 0))) << "the game right beside it";
    }
}

TEST_F(TestAdBannerStripTest, ItFollowsTheBannerAndCatchesOnlyTheClicksOnIt) {
    Start(1280, 720);
    Step();
    EXPECT_EQ(View(), nullptr) << "no banner, no strip";
    Load(AdBannerSize::BANNER, AdBannerPosition::BOTTOM);
    ASSERT_NE(View(), nullptr);
    GameObject* label = GameObject::Find("TestAdBannerLabel");
    ASSERT_NE(label, nullptr);
    Text* text = label->GetComponent<Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "Test ad · banner");

    ClickAt(ViewRect().center());
    EXPECT_EQ(gameClicks, 0) << "a click on the banner is the banner's";
    ClickAt({640, 360});
    EXPECT_EQ(gameClicks, 1) << "the rest of the screen is the game's";

    AdNetwork::HideBanner();
    Step();
    EXPECT_EQ(View(), nullptr);
    // This point lies inside the strip's former place, 670 to 720, so the count rises only if
    // nothing is left there to catch the click.
    ClickAt({640, 700});
    EXPECT_EQ(gameClicks, 2) << "a hidden banner takes no clicks";
    AdNetwork::DisplayBanner();
    Step();
    EXPECT_NEAR(ViewRect().y, 670.0f, 0.5f);

    // Loaded while the bottom banner is still shown, without destroying it first.
    Load(AdBannerSize::SMART, AdBannerPosition::TOP);
    EXPECT_NEAR(ViewRect().y, 0.0f, 0.5f) << "a new load replaces the strip";
    EXPECT_NEAR(ViewRect().width, 1280.0f, 0.5f);
    AdNetwork::DestroyBanner();
    Step();
    EXPECT_EQ(View(), nullptr);
}

}  // namespace
}  // namespace desktop::test
