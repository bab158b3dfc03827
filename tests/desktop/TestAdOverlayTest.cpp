/*
 * Drives the test-ad overlay with synthetic mouse, keyboard and controller events and checks what
 * a player would see and what the game beneath receives. Input goes through the pump into a
 * stepped frame; a test then reads the ad network's state, looks up UI objects by name, or samples
 * drawn pixels. A red button under the ad acts as the probe: red pixels mean the game shows, and
 * its click count means input leaked through. Tests show an ad first and step past the countdown
 * before they expect any closing input to work.
 */
#include "desktop/TestAdOverlay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "DesktopFixture.h"
#include "desktop/AlertOverlay.h"
#include "desktop/InputPump.h"
#include "platform/core/SceneManager.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/NativeAlert.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiQuery.h"

namespace desktop::test {
namespace {

using namespace platform;

// Seconds an ad stays up before it can be closed; Build configures it and StepPastCountdown waits
// for it, so both must use this one value.
constexpr double kCloseDelay = 1.0;

// The overlay over a full-screen red game button, the pump that feeds them, and the test ad
// network started with an interstitial loaded.
class TestAdOverlayTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // Events already queued would otherwise reach the pump with the first Click, which drains
        // the SDL queue.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        Canvas::SetScreenSize(1280, 720);
        Build();
    }
    void TearDown() override {
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        DesktopTest::TearDown();
    }

    // Also run by Restart, so it must set up everything a test relies on. The 0.1 s load delay is
    // shorter than the 0.2 s LoadInterstitial waits, and the two listeners feed the counters the
    // tests compare.
    void Build() {
        TestAdOverlay::Create();
        Canvas* canvas = MakeCanvas();
        GameObject* object = GameObject::CreateUI("GameButton", canvas->transform());
        UiBuilder::Stretch(*object->MakeRectTransform());
        object->AddComponent<Image>()->SetColor({1, 0, 0, 1});
        object->AddComponent<Button>()->onClick().AddListener([this] { ++gameClicks; });
        TestAdSettings settings;
        settings.loadDelay = 0.1;
        settings.closeControlDelay = kCloseDelay;
        AdNetwork::Configure(settings);
        AdNetwork::Init("desktop-test-key");
        AdNetwork::OnInterstitialClosed().Connect([this] { ++closed; });
        LoadInterstitial();
    }
    // A clean engine and the same world on a window of another size.
    Renderer& Restart(int width, int height) {
        // The renderer goes before the surface it draws on, and the pointer is cleared so the
        // freed surface is not freed again. The engine is reset before Build, so the old overlay
        // and button do not linger beside the new ones.
        renderer_.reset();
        if (surface_) SDL_FreeSurface(surface_);
        surface_ = nullptr;
        Engine::Reset();
        Renderer& renderer = MakeRenderer(width, height);
        Build();
        return renderer;
    }

    void LoadInterstitial() {
        AdNetwork::LoadInterstitial();
        StepSeconds(0.2);
        ASSERT_TRUE(AdNetwork::IsInterstitialReady());
    }
    // The one step gives the overlay a frame to react to the ad, so its objects can be looked up
    // straight afterwards. Needs a loaded interstitial, which SetUp provides once; later ones need
    // LoadInterstitial.
    void ShowInterstitial() {
        AdNetwork::ShowInterstitial();
        Step();
        ASSERT_NE(AdNetwork::ShownAd(), nullptr);
    }
    // Rounds up to whole frames, so at least the asked time passes, never less.
    void StepSeconds(double seconds) { Step(static_cast<int>(std::ceil(seconds / kStep))); }
    void StepPastCountdown() {
        StepSeconds(kCloseDelay + 0.1);
        ASSERT_TRUE(AdNetwork::IsCloseAvailable());
    }

    // Moves, presses and releases through SDL's own queue, all pumped before a single step, so the
    // whole click lands in one frame. The position is written to the union member that matches the
    // event type.
    void Click(glm::vec2 at) {
        for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            (type == SDL_MOUSEMOTION ? e.motion.x : e.button.x) = static_cast<int>(at.x);
            (type == SDL_MOUSEMOTION ? e.motion.y : e.button.y) = static_cast<int>(at.y);
            SDL_PushEvent(&e);
        }
        pump.Pump();
        Step();
    }
    // Gives press and release a frame each, handing them straight to the pump. The game's view is
    // read right after the press frame, because GetKeyDown reports only a key that has just gone
    // down. Results are or-ed into gameKeys, so one leak stays recorded.
    void Key(SDL_Scancode code) {
        for (bool down : {true, false}) {
            SDL_Event e{};
            e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.keysym.scancode = code;
            pump.Handle(e);
            Step();
            if (down)
                gameKeys |= Input::GetKeyDown(platform::Key::Escape) ||
                            Input::GetKeyDown(platform::Key::Enter);
        }
    }
    // Works as Key does, but a controller button may surface in the game as a key or as a named
    // button, so both kinds are polled.
    void Pad(Uint8 button) {
        for (bool down : {true, false}) {
            SDL_Event e{};
            e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
            e.cbutton.button = button;
            pump.Handle(e);
            Step();
            if (down)
                gameKeys |= Input::GetKeyDown(platform::Key::E) || Input::GetButtonDown("A") ||
                            Input::GetKeyDown(platform::Key::Escape) ||
                            Input::GetButtonDown("Start");
        }
    }

    // Where the close control sits on screen while it shows (also before, hidden).
    static glm::vec2 CloseCentre() {
        Button* close = UiQuery::FindButton(TestAdOverlay::kCloseButton);
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // and the origin returned.
        if (!close) {
            ADD_FAILURE() << "no close control";
            return {};
        }
        return close->rectTransform()->WorldRect().center();
    }
    // The button exists while hidden, so finding it is not enough; it must also be active and
    // enabled.
    static bool CloseShows() {
        Button* close = UiQuery::FindButton(TestAdOverlay::kCloseButton);
        return close && close->isActiveAndEnabled();
    }
    // A missing object or text yields a readable placeholder instead of a null access, so a failed
    // comparison names what was not found.
    static std::string TextOf(const std::string& name) {
        GameObject* object = GameObject::Find(name);
        Text* text = object ? object->GetComponent<Text>() : nullptr;
        return text ? text->text() : "(no " + name + ")";
    }

    InputPump pump;
    int gameClicks = 0;
    int closed = 0;
    // Set once any watched key or button reaches the game and not cleared by the helpers, so it
    // covers every press of a test.
    bool gameKeys = false;
};

TEST_F(TestAdOverlayTest, TheCreativeShowsOnlyWhileAnAdIsUpAndSaysWhatItIs) {
    Renderer& renderer = MakeRenderer(1280, 720);
    renderer.DrawFrame();
    EXPECT_EQ(GameObject::Find("TestAdScreen"), nullptr);
    EXPECT_TRUE(Near(At(5, 5), Rgb(255, 0, 0))) << "no ad: the game shows";

    ShowInterstitial();
    ASSERT_NE(GameObject::Find("TestAdScreen"), nullptr) << "up in the frame the ad came up in";
    EXPECT_EQ(TextOf("TestAdLabel"), "Test ad");
    EXPECT_EQ(TextOf("TestAdCreative"), "Test interstitial");
    EXPECT_EQ(GameObject::Find("TestAdReward"), nullptr) << "an interstitial pays nothing";
    renderer.DrawFrame();
    // The field, and the band along its foot.
    for (glm::vec2 p : {glm::vec2(1, 1), glm::vec2(1278, 400)})
        EXPECT_TRUE(Near(At(p), Rgb(23, 28, 56), 3)) << "opaque over the game at " << p.x;
    for (glm::vec2 p : {glm::vec2(1, 718), glm::vec2(640, 700)})
        EXPECT_TRUE(Near(At(p), Rgb(33, 41, 79), 3)) << "opaque over the game at " << p.x;

    StepPastCountdown();
    Click(CloseCentre());
    EXPECT_EQ(closed, 1);
    // Click has already stepped the frame that closes the ad; one more passes before the screen
    // object is expected to be gone.
    Step();
    renderer.DrawFrame();
    EXPECT_EQ(GameObject::Find("TestAdScreen"), nullptr);
    EXPECT_TRUE(Near(At(5, 5), Rgb(255, 0, 0))) << "closed: the game shows again";
}

TEST_F(TestAdOverlayTest, TheCloseControlComesAfterTheCountdownAndClosesTheAd) {
    ShowInterstitial();
    // Taken while the control is still hidden, so the same point can be clicked both before and
    // after the countdown.
    const glm::vec2 corner = CloseCentre();
    EXPECT_FALSE(CloseShows());
    ASSERT_NE(GameObject::Find("TestAdCountdown"), nullptr);
    // After one frame at most 1 s is left, and the text still shows a whole second.
    EXPECT_EQ(TextOf("TestAdCountdownText"), "Close in 1 s");
    Click(corner);
    Key(SDL_SCANCODE_ESCAPE);
    EXPECT_NE(AdNetwork::ShownAd(), nullptr) << "no way out before the countdown ends";
    EXPECT_EQ(closed, 0);

    StepPastCountdown();
    EXPECT_TRUE(CloseShows());
    EXPECT_EQ(GameObject::Find("TestAdCountdown"), nullptr) << "the ring gives way";
    // At this size the control is 64 wide and ends 28 short of the right edge, so it spans x 1188
    // to 1252 and its centre is at 1220.
    EXPECT_GT(corner.x, 1100.0f) << "in the top-right corner";
    EXPECT_LT(corner.y, 120.0f);
    Click(corner);
    EXPECT_EQ(AdNetwork::ShownAd(), nullptr);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(gameClicks, 0) << "none of those clicks reached the game";
    Click({640, 360});
    EXPECT_EQ(gameClicks, 1) << "the game has the mouse back";
}

TEST_F(TestAdOverlayTest, EnterEscapeAndTheControllersButtonsCloseItAndTheGameSeesNone) {
    struct Case {
        const char* name;
        std::function<void()> press;
    };
    const std::vector<Case> cases = {
        {"Escape", [this] { Key(SDL_SCANCODE_ESCAPE); }},
        {"Enter", [this] { Key(SDL_SCANCODE_RETURN); }},
        {"controller B", [this] { Pad(SDL_CONTROLLER_BUTTON_B); }},
        {"controller A", [this] { Pad(SDL_CONTROLLER_BUTTON_A); }},
        {"controller Start", [this] { Pad(SDL_CONTROLLER_BUTTON_START); }},
    };
    // Each input is tried twice on a fresh ad: during the countdown, when it must do nothing, and
    // after it, when it must close the ad exactly once. Resetting closed and loading another
    // interstitial keeps the cases independent.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        closed = 0;
        ShowInterstitial();
        c.press();
        EXPECT_NE(AdNetwork::ShownAd(), nullptr) << "too early";
        StepPastCountdown();
        c.press();
        EXPECT_EQ(AdNetwork::ShownAd(), nullptr);
        EXPECT_EQ(closed, 1);
        LoadInterstitial();
    }
    EXPECT_FALSE(gameKeys) << "the presses that closed the ad must not act in the game too";
    EXPECT_EQ(gameClicks, 0);
    // Proves the probe itself works: without this, a gameKeys that could never turn true would
    // pass the check above.
    Key(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(gameKeys) << "without an ad Escape is the game's";
}

TEST_F(TestAdOverlayTest, HeldKeysAreLetGoAndNothingReachesTheGameOrTheAlertUnderIt) {
    AlertOverlay::Create();
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.scancode = SDL_SCANCODE_W;
    // Only the press is sent, never a release, so W counts as held until the ad makes the input
    // let go of it.
    pump.Handle(down);
    Step();
    ASSERT_TRUE(Input::GetKey(platform::Key::W));
    ShowInterstitial();
    Key(SDL_SCANCODE_A);
    EXPECT_FALSE(Input::GetKey(platform::Key::W)) << "the guard stops walking behind the ad";
    EXPECT_FALSE(Input::GetKey(platform::Key::A));
    // An alert the game raises meanwhile waits under the ad.
    std::vector<int> answers;
    NativeAlert::Show("Leave the shift?", "The day's pay is lost.", {"Leave", "Keep"},
                      [&answers](int b) { answers.push_back(b); });
    Step();
    // These clicks and the Enter after them must fall inside the countdown, nine frames in all
    // since the ad was shown; later, Enter would close the ad.
    for (glm::vec2 at : {glm::vec2(640, 360), glm::vec2(5, 715), glm::vec2(640, 400)}) Click(at);
    Key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(gameClicks, 0);
    EXPECT_TRUE(answers.empty()) << "the alert under the ad is out of reach";

    StepPastCountdown();
    // Key steps a press frame and a release frame, so the alert had two chances to take this
    // Escape and must have ignored both.
    Key(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(AdNetwork::ShownAd(), nullptr);
    EXPECT_TRUE(answers.empty()) << "the key that closed the ad is not the alert's too";
    Key(SDL_SCANCODE_ESCAPE);
    // Escape picks button 1, "Keep", the second of the two labels.
    EXPECT_EQ(answers, std::vector<int>{1}) << "then the alert has the keys";
}

TEST_F(TestAdOverlayTest, ARewardedVideoShowsItsRewardAndFillsTowardsTheMinimumTime) {
    // Starts from the current settings so the short load and close delays stay as Build set them.
    TestAdSettings settings = AdNetwork::Settings();
    settings.minimumRewardedSeconds = 4.0;
    settings.rewardedPlacement = {"Overtime", "Coins", 25};
    AdNetwork::Configure(settings);
    StepSeconds(0.2);
    ASSERT_TRUE(AdNetwork::IsRewardedVideoAvailable());
    AdNetwork::ShowRewardedVideo();
    Step();
    EXPECT_EQ(TextOf("TestAdCreative"), "Test rewarded video");
    EXPECT_EQ(TextOf("TestAdReward"), "Reward: 25 Coins");
    auto fill = [] { return GameObject::Find("TestAdProgressFill")->GetComponent<Image>(); };
    ASSERT_TRUE(fill());
    StepSeconds(2.0);
    // 2 s of the 4 s minimum is half. The 0.02 tolerance equals 0.08 s of play, which absorbs the
    // frame already stepped and the rounding up to whole frames.
    EXPECT_NEAR(fill()->fillAmount(), 0.5f, 0.02f);
    EXPECT_EQ(TextOf("TestAdProgressCaption"), "Watch 2 s more to earn it");
    StepSeconds(2.1);
    // About 4.1 s have now passed, over the minimum, and the fill stops at exactly 1.
    EXPECT_FLOAT_EQ(fill()->fillAmount(), 1.0f);
    EXPECT_EQ(TextOf("TestAdProgressCaption"), "Reward earned");

    // The next ad gets its own creative, not the last one's parts.
    Key(SDL_SCANCODE_ESCAPE);
    // Uses the interstitial SetUp loaded, which is still waiting because only the rewarded video
    // has been shown.
    ShowInterstitial();
    Step();
    EXPECT_EQ(TextOf("TestAdCreative"), "Test interstitial");
    EXPECT_EQ(GameObject::Find("TestAdProgressFill"), nullptr);
}

// Other window shapes: the creative still covers every pixel, and its corner controls and title
// stay on screen at the UI's scale.
TEST_F(TestAdOverlayTest, OnEveryWindowShapeItCoversTheWholeWindowWithItsControlsOnScreen) {
    struct Case {
        int width, height;
    };
    for (Case c :
         {Case{1280, 720}, Case{1920, 1080}, Case{1024, 768}, Case{1600, 600}, Case{800, 450}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Renderer& renderer = Restart(c.width, c.height);
        ShowInterstitial();
        StepPastCountdown();
        renderer.DrawFrame();
        // The four corner pixels are the likeliest to be missed. The wide tolerance of 60 also
        // counts a nearly red pixel as the game showing through.
        for (glm::vec2 p : {glm::vec2(0, 0), glm::vec2(c.width - 1, 0), glm::vec2(0, c.height - 1),
                            glm::vec2(c.width - 1, c.height - 1)})
            EXPECT_FALSE(Near(At(p), Rgb(255, 0, 0), 60))
                << "the game shows at " << p.x << ", " << p.y;
        const Rect screen{0, 0, static_cast<float>(c.width), static_cast<float>(c.height)};
        for (const char* part :
             {TestAdOverlay::kCloseButton, "TestAdTag", "TestAdCreative", "TestAdCloseCaption"}) {
            GameObject* object = GameObject::Find(part);
            ASSERT_NE(object, nullptr) << part;
            const Rect rect = object->GetComponent<RectTransform>()->WorldRect();
            EXPECT_TRUE(glm::all(glm::greaterThanEqual(rect.min(), screen.min())) &&
                        glm::all(glm::lessThanEqual(rect.max(), screen.max())))
                << part << " runs off the window";
        }
        // The smaller ratio wins, so the layout fits both ways. For 1600x600 that is min(1.25,
        // 0.833): the control is about 53.3 wide and its right edge lies near 1576.7.
        const float scale = std::min(c.width / 1280.0f, c.height / 720.0f);
        const Rect close =
            UiQuery::FindButton(TestAdOverlay::kCloseButton)->rectTransform()->WorldRect();
        EXPECT_NEAR(close.width, 64.0f * scale, 0.5f) << "scaled as the game's UI is";
        EXPECT_NEAR(close.max().x, c.width - 28.0f * scale, 1.0f) << "against the right edge";
        Key(SDL_SCANCODE_ESCAPE);
        EXPECT_EQ(AdNetwork::ShownAd(), nullptr);
    }
}

}  // namespace
}  // namespace desktop::test
