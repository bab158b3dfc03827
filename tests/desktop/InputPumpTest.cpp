/*
 * Hand-built SDL events go through an InputPump, and the tests check what the game then sees:
 * keys, axes, named buttons, the device in use, pause and quit requests, UI clicks and the focus
 * on a screen. Keyboard and mouse events travel by SDL's own queue, which Pump drains; the
 * navigation tests hand controller events straight to Handle, so that they choose the timestamps.
 * Step follows as the frame in which Input is read, and presses and releases that must be told
 * apart need a frame each. Input, Application, EventSystem and UiNavigation are reached through
 * static calls, so the order of events within a test matters. The second fixture adds three
 * buttons to the first, so that keys, stick and pointer have something to focus.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "DesktopFixture.h"
#include "desktop/ControllerNavigation.h"
#include "desktop/InputPump.h"
#include "platform/app/Application.h"
#include "platform/ui/BackButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/DebugGui.h"
#include "platform/ui/GuiDrawer.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiNavigation.h"

namespace desktop::test {
namespace {

using namespace platform;

// Starts SDL's event subsystem for each test and holds the pump under test. The fixture itself
// opens neither a window nor a controller, so what the pump knows of them comes from the events
// pushed.
class InputPumpTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // The SDL queue belongs to the whole process. Events left in it, by an earlier test or by
        // starting the subsystem, would be taken by this test's first Pump as its own input.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // SDL counts subsystem starts, so this quit pairs with the one in SetUp. It comes before the
    // base TearDown, the reverse of the order they were set up in.
    void TearDown() override {
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        DesktopTest::TearDown();
    }

    // Queues an event with SDL, then lets the pump take everything waiting.
    void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    // Only the scancode is set and the keycode stays zero, so a pump that went by the
    // layout-dependent keycode would fail these tests. SDL marks the events of a held key with the
    // repeat flag; a repeat is otherwise an ordinary key-down.
    void PushKey(SDL_Scancode code, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.scancode = code;
        Push(e);
    }
    // Motion and button events are different members of the SDL_Event union, so the position has
    // to go into the one that matches the type. Positions are window pixels with y counted down
    // from the top. The mouse id stays 0, which makes this a real mouse and not one SDL derived
    // from a finger.
    void PushMouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        Push(e);
    }
    // Pump comes first so that the Step sees the new input. Events pushed together before one call
    // land in the same frame, so a test that wants to see both the press and the release calls
    // this after each.
    void PumpAndStep() {
        pump.Pump();
        Step();
    }

    InputPump pump;
};

TEST_F(InputPumpTest, KeysMapByScancode) {
    struct Case {
        SDL_Scancode code;
        Key key;
    };
    // Return and the keypad's Enter share one key. The release at the end of each row matters
    // there: the second Enter row must start from a key that is up to count as a new press.
    const Case cases[] = {
        {SDL_SCANCODE_W, Key::W},
        {SDL_SCANCODE_A, Key::A},
        {SDL_SCANCODE_S, Key::S},
        {SDL_SCANCODE_D, Key::D},
        {SDL_SCANCODE_E, Key::E},
        {SDL_SCANCODE_UP, Key::Up},
        {SDL_SCANCODE_LEFT, Key::Left},
        {SDL_SCANCODE_SPACE, Key::Space},
        {SDL_SCANCODE_ESCAPE, Key::Escape},
        {SDL_SCANCODE_RETURN, Key::Enter},
        {SDL_SCANCODE_KP_ENTER, Key::Enter},
        {SDL_SCANCODE_F11, Key::F11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.key));
        PushKey(c.code, true);
        PumpAndStep();
        EXPECT_TRUE(Input::GetKeyDown(c.key));
        PushKey(c.code, false);
        PumpAndStep();
        EXPECT_TRUE(Input::GetKeyUp(c.key));
    }
    PushKey(SDL_SCANCODE_Z, true);  // not a game key
    PumpAndStep();
    // Every key of the table has been released by now, so only Z could make this true.
    EXPECT_FALSE(Input::AnyKeyDown());
}

TEST_F(InputPumpTest, KeyRepeatIsNotAPressAndMovementKeysDriveTheAxes) {
    PushKey(SDL_SCANCODE_D, true);
    PushKey(SDL_SCANCODE_W, true);
    PumpAndStep();
    EXPECT_FLOAT_EQ(Input::Horizontal(), 1.0f);
    EXPECT_FLOAT_EQ(Input::Vertical(), 1.0f);
    // D went down in the frame before. In this new frame the repeat must neither count as a second
    // press nor end the hold, hence GetKeyDown false and GetKey true.
    PushKey(SDL_SCANCODE_D, true, /*repeat=*/true);
    PumpAndStep();
    EXPECT_FALSE(Input::GetKeyDown(Key::D));
    EXPECT_TRUE(Input::GetKey(Key::D));
}

TEST_F(InputPumpTest, F11AsksForFullScreenOncePerPress) {
    int toggles = 0;
    pump.SetFullscreenToggle([&] { ++toggles; });
    PushKey(SDL_SCANCODE_F11, true);
    PushKey(SDL_SCANCODE_F11, true, /*repeat=*/true);
    PushKey(SDL_SCANCODE_F11, false);
    // No Step is needed, because the toggle is called while the events are being pumped. Of the
    // press, the repeat and the release, just the first may count.
    pump.Pump();
    EXPECT_EQ(toggles, 1);
}

TEST_F(InputPumpTest, ClosingTheWindowQuits) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    Push(e);
    pump.Pump();
    EXPECT_TRUE(Application::QuitRequested());
}

TEST_F(InputPumpTest, LosingFocusReleasesHeldKeys) {
    PushKey(SDL_SCANCODE_A, true);
    PumpAndStep();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(e);
    PumpAndStep();
    // No key-up for A was pushed, so this release can only come from the loss of focus. Without it
    // the axis would stay at -1 and the player would go on walking while the window is in the
    // background.
    EXPECT_TRUE(Input::GetKeyUp(Key::A));
    EXPECT_FLOAT_EQ(Input::Horizontal(), 0.0f);
}

TEST_F(InputPumpTest, MinimisingTheWindowPausesTheApplicationAndRestoringItResumes) {
    std::vector<bool> heard;
    platform::Connection listening =
        Application::OnApplicationPause().Connect([&](bool paused) { heard.push_back(paused); });
    // The order matters: restoring is meaningful only after minimising. IsPaused is checked right
    // after each Pump, so the change has to take effect there and not in a later frame.
    for (auto event : {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(event);
        Push(e);
        pump.Pump();
        EXPECT_EQ(Application::IsPaused(), event == SDL_WINDOWEVENT_MINIMIZED);
    }
    // The exact list also shows that each change is announced once, with no extra call.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    // The listener writes to a local vector by reference, so it is taken off before that vector
    // goes out of scope.
    listening.Disconnect();
}

TEST_F(InputPumpTest, TheControllerStickAndButtonsFeedAxesKeysAndNamedButtons) {
    auto axis = [&](Uint8 which, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = which;
        e.caxis.value = value;
        Push(e);
    };
    auto button = [&](Uint8 which, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = which;
        e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        Push(e);
    };
    // 32767 is the largest value an SDL axis can have, so it must read as exactly 1. The y axis of
    // SDL grows downwards, so -16384 comes out as about +0.5 once its sign is turned. That it is
    // half, and not less, shows that the dead zone cuts off small values without rescaling the
    // others.
    axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    axis(SDL_CONTROLLER_AXIS_LEFTY, -16384);  // pushed away: up
    PumpAndStep();
    EXPECT_FLOAT_EQ(Input::Horizontal(), 1.0f);
    EXPECT_NEAR(Input::Vertical(), 0.5f, 1e-3f);
    // The axis stood at 1 before. About 9 percent of full travel must set it back to exactly 0;
    // merely ignoring such an event would leave the player walking after the stick is let go.
    axis(SDL_CONTROLLER_AXIS_LEFTX, 3000);  // inside the dead zone
    PumpAndStep();
    EXPECT_FLOAT_EQ(Input::Horizontal(), 0.0f);

    // Each controller button is expected to act twice, as a named button and as the key that does
    // the same job, so game code reading either one works with the pad.
    struct Case {
        Uint8 button;
        const char* name;
        Key key;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_A, "A", Key::E},
        {SDL_CONTROLLER_BUTTON_X, "X", Key::Space},
        {SDL_CONTROLLER_BUTTON_START, "Start", Key::Escape},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        button(c.button, true);
        PumpAndStep();
        EXPECT_TRUE(Input::GetButtonDown(c.name));
        EXPECT_TRUE(Input::GetKeyDown(c.key));
        button(c.button, false);
        PumpAndStep();
        EXPECT_TRUE(Input::GetButtonUp(c.name));
        EXPECT_FALSE(Input::GetKey(c.key));
    }
}

// The device in use is whatever the player touched last; the mouse SDL makes up from a
// finger is still the finger, and a stick resting in its dead zone is no use of the pad.
TEST_F(InputPumpTest, TheDeviceInUseFollowsTheLastEventThatCameFromAHand) {
    // None of these lambdas sends a matching release. The test looks only at which device is in
    // use, and that is decided by the event as it arrives.
    auto controllerButton = [&] {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = SDL_CONTROLLER_BUTTON_Y;
        e.cbutton.state = SDL_PRESSED;
        Push(e);
    };
    auto stick = [&](Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
        e.caxis.value = value;
        Push(e);
    };
    auto finger = [&] {
        SDL_Event e{};
        e.type = SDL_FINGERDOWN;
        e.tfinger.x = 0.5f;
        e.tfinger.y = 0.5f;
        Push(e);
    };
    // SDL_TOUCH_MOUSEID is how SDL marks a mouse event it made from a touch. Apart from that id
    // the event looks like a real left click.
    auto touchMouse = [&] {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = SDL_TOUCH_MOUSEID;
        Push(e);
    };
    struct Case {
        const char* what;
        std::function<void()> push;
        InputDevice device;
    };
    // The rows build on one another and cannot be reordered freely. Rows that must not change the
    // device expect the one the row before left behind: the resting stick leaves Keyboard, Q's
    // repeat leaves Controller and the made-up click leaves Touch. The real mouse counts as
    // Keyboard, since the two are used together.
    const Case cases[] = {
        {"a controller button", controllerButton, InputDevice::Controller},
        {"a key", [&] { PushKey(SDL_SCANCODE_Q, true); }, InputDevice::Keyboard},
        {"the stick in its dead zone", [&] { stick(2000); }, InputDevice::Keyboard},
        {"the stick pushed", [&] { stick(-30000); }, InputDevice::Controller},
        {"a key's repeat", [&] { PushKey(SDL_SCANCODE_Q, true, true); }, InputDevice::Controller},
        {"a finger", finger, InputDevice::Touch},
        {"the finger's made-up click", touchMouse, InputDevice::Touch},
        {"a mouse click", [&] { PushMouse(SDL_MOUSEBUTTONDOWN, 5, 5); }, InputDevice::Keyboard},
    };
    for (const Case& c : cases) {
        c.push();
        PumpAndStep();
        EXPECT_EQ(Input::Device(), c.device) << "after " << c.what;
    }
    // An unknown pad (as here, where no controller is open) is named like an Xbox pad.
    controllerButton();
    // The table ended on the keyboard, so a controller event is sent again to make the pad the
    // device in use before its layout is read.
    PumpAndStep();
    EXPECT_EQ(Input::Layout(), ControllerLayout::Xbox);
}

// LayoutOf is called on the class with no pump object, so this test needs neither the fixture nor
// SDL to be started. Types without labels of their own, such as virtual and unknown, fall back to
// Xbox.
TEST(InputPumpLayout, EachControllerTypeNamesItsButtonsByItsOwnLabels) {
    const std::pair<SDL_GameControllerType, ControllerLayout> cases[] = {
        {SDL_CONTROLLER_TYPE_XBOX360, ControllerLayout::Xbox},
        {SDL_CONTROLLER_TYPE_XBOXONE, ControllerLayout::Xbox},
        {SDL_CONTROLLER_TYPE_PS3, ControllerLayout::PlayStation},
        {SDL_CONTROLLER_TYPE_PS4, ControllerLayout::PlayStation},
        {SDL_CONTROLLER_TYPE_PS5, ControllerLayout::PlayStation},
        {SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO, ControllerLayout::Nintendo},
        {SDL_CONTROLLER_TYPE_VIRTUAL, ControllerLayout::Xbox},
        {SDL_CONTROLLER_TYPE_UNKNOWN, ControllerLayout::Xbox},
    };
    for (auto [type, layout] : cases)
        EXPECT_EQ(InputPump::LayoutOf(type), layout) << "SDL controller type " << type;
}

TEST_F(InputPumpTest, TheMouseClicksThroughTheCanvasLetterbox) {
    // A window wider than 16:9: the 1280 × 720 canvas sits in the middle with 160-pixel bars.
    SDL_Event resize{};
    // The pump learns the window size from this event alone, and it is pumped before the canvas is
    // made. At 1600 × 720 the height allows a scale of 1, so the canvas is 1280 wide and each bar
    // is (1600 - 1280) / 2 = 160.
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resize.window.data1 = 1600;
    resize.window.data2 = 720;
    Push(resize);
    pump.Pump();
    Canvas* canvas = MakeCanvas();
    EXPECT_EQ(canvas->screenSize(), glm::vec2(1600, 720));

    GameObject* object = GameObject::CreateUI("Corner", canvas->transform());
    RectTransform* rect = object->MakeRectTransform();
    // With anchors and pivot at zero the button covers canvas points 0 to 100 both ways from the
    // lower-left corner. The canvas counts y upwards and the mouse downwards, which is why the
    // rows below use 720 - 50 for a height of 50.
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0, 0});
    rect->SetSizeDelta({100, 100});  // the canvas's lower-left corner
    object->AddComponent<Image>();
    int clicks = 0;
    object->AddComponent<Button>()->onClick().AddListener([&] { ++clicks; });

    struct Case {
        int x, y;
        int clicks;
    };
    // Window x 210 less the 160 bar is canvas x 50, inside the button. Window x 50 becomes -110
    // and would hit only if the bar were forgotten. Window x 310 becomes 150, past the button's
    // edge at 100.
    const Case cases[] = {
        {160 + 50, 720 - 50, 1},   // inside the corner button
        {50, 720 - 50, 0},         // the same canvas point without the bar: in the bar
        {160 + 150, 720 - 50, 0},  // beside the button
    };
    for (const Case& c : cases) {
        // The count starts afresh for each row, so an expected 0 cannot be hidden by the click of
        // the first row.
        clicks = 0;
        PushMouse(SDL_MOUSEMOTION, c.x, c.y);
        PushMouse(SDL_MOUSEBUTTONDOWN, c.x, c.y);
        PushMouse(SDL_MOUSEBUTTONUP, c.x, c.y);
        pump.Pump();
        EXPECT_EQ(clicks, c.clicks) << c.x << ", " << c.y;
    }
}

TEST_F(InputPumpTest, DraggingADebugSliderNeverReachesTheGameUiUnderIt) {
    // The window has the canvas's own size, so there are no bars. The backdrop button is stretched
    // over the whole canvas: a mouse event that slips past the slider is sure to meet it.
    Canvas::SetScreenSize(1280, 720);
    Canvas* canvas = MakeCanvas();
    GameObject* object = GameObject::CreateUI("Backdrop", canvas->transform());
    UiBuilder::Stretch(*object->MakeRectTransform());
    object->AddComponent<Image>();
    int clicks = 0;
    Button* backdrop = object->AddComponent<Button>();
    backdrop->onClick().AddListener([&] { ++clicks; });
    DebugSlider* slider = GameObject::Create("Debug")->AddComponent<DebugSlider>();
    // The order is that of a real frame: the game's UI takes its input in the pump, then the debug
    // controls get the mouse, then they are collected. The pump therefore has to hold a press back
    // from the game's UI before the slider has handled it.
    auto frame = [&] {
        PumpAndStep();
        pump.FeedDebugGui();
        DebugGui::Collect();
    };
    // One frame runs without input so that the slider has been collected once before the first
    // press arrives.
    frame();

    PushMouse(SDL_MOUSEMOTION, 55, 60);
    PushMouse(SDL_MOUSEBUTTONDOWN, 55, 60);
    frame();
    EXPECT_EQ(EventSystem::pressed(), nullptr) << "the press is the slider's";
    // The button is still down, so the slider keeps the mouse although the pointer has left it.
    // Hovering must stay empty too, or the backdrop would light up during the drag.
    PushMouse(SDL_MOUSEMOTION, 300, 190);  // off the slider, over the backdrop
    frame();
    EXPECT_NEAR(slider->value, 0.75f, 1e-4f) << "a grabbed slider follows off its track";
    EXPECT_EQ(EventSystem::hovered(), nullptr);
    PushMouse(SDL_MOUSEBUTTONUP, 300, 190);
    frame();
    // The release happened over the backdrop, but its press belonged to the slider, so the two do
    // not make a click.
    EXPECT_EQ(clicks, 0);

    // A quick click between two frames still moves the slider, and still clicks nothing.
    PushMouse(SDL_MOUSEMOTION, 55, 90);
    PushMouse(SDL_MOUSEBUTTONDOWN, 55, 90);
    // Press and release are both pumped before FeedDebugGui runs, so the button is already up when
    // the slider is fed. The press has to be remembered, or the click would be lost.
    PushMouse(SDL_MOUSEBUTTONUP, 55, 90);
    frame();
    EXPECT_NEAR(slider->value, 0.25f, 1e-4f);
    EXPECT_EQ(clicks, 0);
    // The release is passed on one frame after the remembered press, so another frame is needed
    // before the drag is over.
    frame();
    EXPECT_FALSE(DebugGui::Commands()[0].dragging) << "and lets go a frame later";

    // This is the point where the drag ended without a click. Now the press starts there as well,
    // so the backdrop gets the whole click and the slider keeps its value.
    PushMouse(SDL_MOUSEMOTION, 300, 190);
    PushMouse(SDL_MOUSEBUTTONDOWN, 300, 190);
    PushMouse(SDL_MOUSEBUTTONUP, 300, 190);
    frame();
    EXPECT_EQ(clicks, 1) << "beside the slider the game's UI has the mouse";
    EXPECT_NEAR(slider->value, 0.25f, 1e-4f);
}

// A card of three buttons in a column, the last one its way back; clicks are noted in order.
class InputPumpNavigationTest : public InputPumpTest {
protected:
    void SetUp() override {
        InputPumpTest::SetUp();
        Canvas::SetScreenSize(1280, 720);
        canvas = MakeCanvas();
        // The y values are 500, 350 and 200 on a canvas that counts upwards, so the names run from
        // top to bottom and Down goes from Resume to Restart to Back.
        for (int i = 0; i < 3; ++i) buttons.push_back(AddButton(kNames[i], 640, 500 - 150 * i));
        buttons[2]->gameObject()->AddComponent<BackButton>();
    }
    Button* AddButton(const char* name, float x, float y) {
        GameObject* object = GameObject::CreateUI(name, canvas->transform());
        RectTransform* rect = object->MakeRectTransform();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetAnchoredPosition({x, y});
        rect->SetSizeDelta({300, 80});
        object->AddComponent<Image>();
        Button* button = object->AddComponent<Button>();
        // The listener keeps only the pointer to the name, which is fine for the string literals
        // of kNames but not for a temporary string.
        button->onClick().AddListener([this, name] { clicked.push_back(name); });
        return button;
    }
    // Presses and releases a key, a frame each.
    void Tap(SDL_Scancode code) {
        PushKey(code, true);
        PumpAndStep();
        PushKey(code, false);
        PumpAndStep();
    }
    // The event skips the SDL queue because SDL_PushEvent would replace its timestamp with the
    // current tick count. The state field stays zero, so press and release are told apart by the
    // event type alone.
    void Controller(Uint8 button, bool down, Uint32 at = 0) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = button;
        e.cbutton.timestamp = at;
        pump.Handle(e);
        Step();
    }
    // Handed over directly for the sake of its timestamp, as in Controller. An axis keeps its last
    // value until another event changes it, so a test has to send 0 to let the stick go.
    void Stick(Uint8 axis, Sint16 value, Uint32 at = 0) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = axis;
        e.caxis.value = value;
        e.caxis.timestamp = at;
        pump.Handle(e);
        Step();
    }
    // Having no focus is given a name of its own, so the comparison never follows a null pointer
    // and a failure reads clearly.
    static std::string Focused() {
        Selectable* focused = UiNavigation::Focused();
        return focused ? focused->name() : "(none)";
    }

    static constexpr const char* kNames[] = {"Resume", "Restart", "Back"};
    Canvas* canvas = nullptr;
    std::vector<Button*> buttons;
    std::vector<std::string> clicked;
};

TEST_F(InputPumpNavigationTest, TheArrowsEnterAndEscapeWorkTheScreenAndNeverReachTheGame) {
    PushKey(SDL_SCANCODE_DOWN, true);
    PumpAndStep();
    EXPECT_FALSE(Input::GetKeyDown(Key::Down)) << "the screen took the press";
    EXPECT_FLOAT_EQ(Input::Vertical(), 0.0f) << "so the guard does not walk";
    EXPECT_EQ(Focused(), "Resume") << "the first press shows the focus";
    PushKey(SDL_SCANCODE_DOWN, true, /*repeat=*/true);
    PumpAndStep();
    EXPECT_EQ(Focused(), "Restart") << "a held arrow repeats at the keyboard's rate";
    PushKey(SDL_SCANCODE_DOWN, false);
    PumpAndStep();
    EXPECT_FALSE(Input::GetKeyUp(Key::Down)) << "nor does its release reach the game";

    // The focus is on Restart after the repeat, so Up takes it back to Resume. Return and the
    // keypad's Enter then press that button once each.
    Tap(SDL_SCANCODE_UP);
    Tap(SDL_SCANCODE_RETURN);
    Tap(SDL_SCANCODE_KP_ENTER);
    EXPECT_EQ(clicked, (std::vector<std::string>{"Resume", "Resume"}));
    PushKey(SDL_SCANCODE_ESCAPE, true);
    PumpAndStep();
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
    EXPECT_EQ(clicked.back(), "Back") << "Escape presses the back button";
    PushKey(SDL_SCANCODE_ESCAPE, false);
    PumpAndStep();

    // Hiding the back button leaves the other two to focus, so it is the missing way back, and not
    // an empty screen, that gives Escape to the game. The list stays at the three clicks made
    // before.
    buttons[2]->gameObject()->SetActive(false);
    PushKey(SDL_SCANCODE_ESCAPE, true);
    PumpAndStep();
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape)) << "with no way back the game gets Escape";
    PushKey(SDL_SCANCODE_ESCAPE, false);
    PumpAndStep();
    EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
    EXPECT_EQ(clicked.size(), 3u);
}

TEST_F(InputPumpNavigationTest, WithNoControlToFocusTheKeysAreTheGamesAsBefore) {
    // The buttons stay on screen, and the last one still has its BackButton. Even so Escape must
    // reach the game, because a button that cannot be navigated to offers no way back either.
    for (Button* b : buttons) b->SetNavigable(false);  // on-screen stand-ins for keys
    for (SDL_Scancode code :
         {SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT, SDL_SCANCODE_RETURN, SDL_SCANCODE_ESCAPE}) {
        PushKey(code, true);
        PumpAndStep();
        EXPECT_TRUE(Input::AnyKeyDown()) << SDL_GetScancodeName(code);
        PushKey(code, false);
        PumpAndStep();
    }
    EXPECT_EQ(Focused(), "(none)");
    EXPECT_TRUE(clicked.empty());
}

TEST_F(InputPumpNavigationTest, AKeyPressedForTheGameStaysTheGamesWhenAScreenComesUp) {
    // The card is hidden while Down is pressed, so the press goes to the game. Whoever got the
    // press keeps the key until its release; if the card took the release, the game would hold
    // Down for good.
    canvas->gameObject()->SetActive(false);
    PushKey(SDL_SCANCODE_DOWN, true);
    PumpAndStep();
    ASSERT_FLOAT_EQ(Input::Vertical(), -1.0f) << "walking";
    canvas->gameObject()->SetActive(true);  // a card comes up
    EXPECT_EQ(Focused(), "Resume") << "the keys are in use: the card shows its focus";
    PushKey(SDL_SCANCODE_DOWN, true, /*repeat=*/true);
    PumpAndStep();
    EXPECT_EQ(Focused(), "Resume") << "the repeats of the game's key do not move the focus";
    PushKey(SDL_SCANCODE_DOWN, false);
    PumpAndStep();
    EXPECT_TRUE(Input::GetKeyUp(Key::Down)) << "its release reaches the game: the guard stops";
    EXPECT_FLOAT_EQ(Input::Vertical(), 0.0f);
}

TEST_F(InputPumpNavigationTest, TheControllerNavigatesWithTheDpadTheStickAAndB) {
    // The first press only shows the focus. SDL sends no repeats for a controller button, so Tick
    // makes them from the time passed since the press at 1000, the first one after kRepeatDelayMs.
    Controller(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true, 1000);
    EXPECT_EQ(Focused(), "Resume");
    pump.Tick(1000 + ControllerNavigation::kRepeatDelayMs);
    EXPECT_EQ(Focused(), "Restart") << "held, the d-pad repeats";
    Controller(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false, 1500);

    // The focus was already showing, on Restart, so this push moves it at once to Back. The stick
    // returns to 0 before the push the other way, which makes that one a fresh step up to Restart.
    Stick(SDL_CONTROLLER_AXIS_LEFTY, 30000, 2000);  // pulled towards the player: down
    EXPECT_EQ(Focused(), "Back");
    EXPECT_FLOAT_EQ(Input::Vertical(), 0.0f) << "the stick steers the focus, not the guard";
    Stick(SDL_CONTROLLER_AXIS_LEFTY, 0, 2100);
    Stick(SDL_CONTROLLER_AXIS_LEFTY, -30000, 2200);
    EXPECT_EQ(Focused(), "Restart");
    Stick(SDL_CONTROLLER_AXIS_LEFTY, 0, 2300);

    Controller(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_FALSE(Input::GetButtonDown("A")) << "A pressed the focused button, not the action";
    EXPECT_FALSE(Input::GetKeyDown(Key::E));
    Controller(SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_FALSE(Input::GetButtonUp("A"));
    // The focus is still on Restart, yet B presses Back: it goes to the back button directly, as
    // Escape does.
    Controller(SDL_CONTROLLER_BUTTON_B, true);
    Controller(SDL_CONTROLLER_BUTTON_B, false);
    EXPECT_EQ(clicked, (std::vector<std::string>{"Restart", "Back"}));

    Controller(SDL_CONTROLLER_BUTTON_START, true);
    EXPECT_TRUE(Input::GetButtonDown("Start")) << "Start stays the game's pause";
    Controller(SDL_CONTROLLER_BUTTON_START, false);
}

TEST_F(InputPumpNavigationTest, WithNoScreenTheControllerPlaysAsBefore) {
    canvas->gameObject()->SetActive(false);
    Controller(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_TRUE(Input::GetButtonDown("A"));
    EXPECT_TRUE(Input::GetKeyDown(Key::E));
    Controller(SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_TRUE(Input::GetButtonUp("A"));
    Stick(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    EXPECT_FLOAT_EQ(Input::Horizontal(), 1.0f);
    // Outside a screen neither B nor the d-pad stands for a game key. Nor may they press the
    // hidden buttons, which the empty click list confirms.
    Controller(SDL_CONTROLLER_BUTTON_B, true);
    Controller(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    EXPECT_FALSE(Input::AnyKeyDown());
    EXPECT_TRUE(clicked.empty());
}

TEST_F(InputPumpNavigationTest, ThePointerMovesTheFocusAndTheKeysGoOnFromThere) {
    // The first key press just shows the focus on Resume, so its later move to Restart must be the
    // pointer's doing.
    Tap(SDL_SCANCODE_DOWN);
    glm::vec2 restart = buttons[1]->rectTransform()->WorldRect().center();
    PushMouse(SDL_MOUSEMOTION, static_cast<int>(restart.x), static_cast<int>(restart.y));
    PumpAndStep();
    EXPECT_EQ(Focused(), "Restart");
    Tap(SDL_SCANCODE_DOWN);
    EXPECT_EQ(Focused(), "Back") << "the keys go on from the pointer's button";
}

}  // namespace
}  // namespace desktop::test
