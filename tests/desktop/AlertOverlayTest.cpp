/*
 * Drives the alert overlay as a player would: SDL events go through an InputPump into the input
 * state, and a stepped frame lets the overlay and the buttons react. An alert blocks the game from
 * the moment it is shown, but its card is built in a later frame, so a test must step before it
 * looks for the card or its buttons. Answers come back through the alert's callback as button
 * indexes, while gameClicks and escapeSeen record what got past the alert to the game.
 */
#include "desktop/AlertOverlay.h"

#include <gtest/gtest.h>

#include <vector>

#include "DesktopFixture.h"
#include "VantorInteractive/Shared/ModalCard.h"
#include "desktop/InputPump.h"
#include "platform/core/SceneManager.h"
#include "platform/services/NativeAlert.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiNavigation.h"

namespace desktop::test {
namespace {

using namespace platform;

// The overlay with a full-screen game button under it, and the pump that feeds them.
class AlertOverlayTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // SDL's event queue belongs to the whole process, so events left over from an earlier test
        // would be pumped into this one.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        // Click positions are in these pixels, so {640, 360} is the middle of the screen.
        Canvas::SetScreenSize(1280, 720);
        AlertOverlay::Create();
        Canvas* canvas = MakeCanvas();
        GameObject* object = GameObject::CreateUI("GameButton", canvas->transform());
        // The button fills the canvas, so a click that is not swallowed lands on it wherever it is
        // made.
        UiBuilder::Stretch(*object->MakeRectTransform());
        object->AddComponent<Image>();
        object->AddComponent<Button>()->onClick().AddListener([this] { ++gameClicks; });
        Step();
    }
    void TearDown() override {
        // Pairs with the SDL_InitSubSystem in SetUp, as SDL counts the users of a subsystem.
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        DesktopTest::TearDown();
    }

    void ShowQuitAlert() {
        // The callback gets an index into this list: 0 is Leave, 1 is Keep and 2 is Help.
        NativeAlert::Show("Leave the shift?", "The day's pay is lost.", {"Leave", "Keep", "Help"},
                          [this](int b) { answers.push_back(b); });
    }
    void Click(glm::vec2 at) {
        // Motion, press and release are pumped together and share one Step. SDL_Event is a union,
        // so the position must go into the member that matches the type.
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
    void Key(SDL_Scancode code) {
        // Unlike a click, the press and the release each get a frame of their own.
        for (bool down : {true, false}) {
            SDL_Event e{};
            e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.keysym.scancode = code;
            SDL_PushEvent(&e);
            pump.Pump();
            Step();
            // Looked at only in the frame of the press, as GetKeyDown reports a new press and not
            // a held key. Once true the flag stays true for the rest of the test.
            if (down) escapeSeen |= Input::GetKeyDown(platform::Key::Escape);
        }
    }
    // The centre of an alert button on screen.
    static glm::vec2 ButtonCentre(int index) {
        // Found by name, so the card must be built already. A missing button is recorded as a
        // failure and the test goes on, with no null followed.
        GameObject* button = GameObject::Find("AlertButton" + std::to_string(index));
        if (!button) {
            ADD_FAILURE() << "no alert button " << index;
            return {};
        }
        RectTransform* rect = button->GetComponent<RectTransform>();
        return rect->WorldRect().center();
    }

    InputPump pump;
    int gameClicks = 0;
    bool escapeSeen = false;
    std::vector<int> answers;
};

TEST_F(AlertOverlayTest, ItsButtonsAnswerAndEveryOtherClickIsSwallowed) {
    Click({640, 700});
    EXPECT_EQ(gameClicks, 1) << "without an alert the game has the mouse";

    ShowQuitAlert();
    Click({640, 700});  // before the card is even built
    Step();
    ASSERT_NE(GameObject::Find("AlertCard"), nullptr);
    for (glm::vec2 at : {glm::vec2(640, 700), glm::vec2(5, 5), glm::vec2(640, 360)})
        Click(at);  // the shade, the corner, the card's face
    // Four clicks were made since the alert was shown, one before the card and three after, and
    // the count has not moved.
    EXPECT_EQ(gameClicks, 1);
    EXPECT_TRUE(answers.empty());
    ASSERT_NE(NativeAlert::Current(), nullptr);

    Click(ButtonCentre(1));
    EXPECT_EQ(answers, std::vector<int>{1});
    EXPECT_EQ(NativeAlert::Current(), nullptr);
    // The card is gone after the single Step inside Click, with no extra frame needed.
    EXPECT_EQ(GameObject::Find("AlertCard"), nullptr);
    EXPECT_EQ(gameClicks, 1);
    Click({640, 700});
    EXPECT_EQ(gameClicks, 2) << "the game has the mouse back";
}

TEST_F(AlertOverlayTest, EnterAnswersTheFirstButtonEscapeTheLastAndTheGameSeesNeither) {
    struct Case {
        SDL_Scancode key;
        int answer;
    };
    // With no focus shown yet, Enter gives index 0 and Escape gives 2, the last of three.
    for (Case c : {Case{SDL_SCANCODE_RETURN, 0}, Case{SDL_SCANCODE_ESCAPE, 2}}) {
        SCOPED_TRACE(c.answer);
        // The callback only appends, so the first case's answer would otherwise spoil the second
        // comparison.
        answers.clear();
        ShowQuitAlert();
        Step();
        Key(c.key);
        EXPECT_EQ(answers, std::vector<int>{c.answer});
        EXPECT_EQ(NativeAlert::Current(), nullptr);
    }
    EXPECT_FALSE(escapeSeen) << "Escape closed the alert; it must not pause the game too";
    Key(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(escapeSeen) << "without an alert Escape is the game's";
}

TEST_F(AlertOverlayTest, TheArrowsAndTheDpadMoveTheFocusOverItsButtonsOnly) {
    auto focused = [] {
        Selectable* s = UiNavigation::Focused();
        return s ? s->name() : std::string("(none)");
    };
    // Hands the event straight to the pump and not through SDL's queue, with a frame each for
    // press and release.
    auto dpad = [&](Uint8 button) {
        for (bool down : {true, false}) {
            SDL_Event e{};
            e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
            e.cbutton.button = button;
            pump.Handle(e);
            Step();
        }
    };
    ShowQuitAlert();
    Step();
    Key(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(focused(), "AlertButton0") << "the first key shows the focus on the first answer";
    // The focus goes from button 0 to 1 with this key, then from 1 to 2 with the pad.
    Key(SDL_SCANCODE_RIGHT);
    dpad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(focused(), "AlertButton2");
    // Button 2 is the last, so Right has nowhere to go, and Up and Down must find no target
    // outside the card.
    for (SDL_Scancode away : {SDL_SCANCODE_DOWN, SDL_SCANCODE_UP, SDL_SCANCODE_RIGHT}) Key(away);
    EXPECT_EQ(focused(), "AlertButton2") << "the game's button under the shade is out of reach";
    Key(SDL_SCANCODE_LEFT);
    Key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(answers, std::vector<int>{1}) << "Enter answers the focused button";
    EXPECT_EQ(gameClicks, 0);
}

TEST_F(AlertOverlayTest, KeysHeldWhenAnAlertComesUpAreLetGoAndTheCardSurvivesSceneChanges) {
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.scancode = SDL_SCANCODE_W;
    // No key-up is ever sent for W, so only the alert can let it go.
    SDL_PushEvent(&down);
    pump.Pump();
    Step();
    ASSERT_TRUE(Input::GetKey(platform::Key::W));
    ShowQuitAlert();
    Step();
    Key(SDL_SCANCODE_A);  // any event lets the pump see the alert
    EXPECT_FALSE(Input::GetKey(platform::Key::W)) << "the guard stops walking behind it";
    EXPECT_FALSE(Input::GetKey(platform::Key::A));

    ShowQuitAlert();
    // Loading the active scene again by its own name is a real scene change, the case in which a
    // scene's ordinary objects go away.
    SceneManager::LoadScene(SceneManager::GetActiveScene().name());
    Step(2);
    EXPECT_NE(GameObject::Find("AlertCard"), nullptr);
}

TEST_F(AlertOverlayTest, AnAlertWaitingBehindAGameCardLeavesItsKeysAndClicksToThatCard) {
    // A result card is up when the alert comes: the alert waits, hidden, for its turn.
    GameObject* card = GameObject::CreateUI("ResultCard", MakeCanvas("CardCanvas")->transform());
    card->MakeRectTransform()->SetSizeDelta({400, 200});
    card->AddComponent<Image>();
    int cardClicks = 0;
    card->AddComponent<Button>()->onClick().AddListener([&] { ++cardClicks; });
    // Attached before the alert is shown, so the game's card holds the screen first and the alert
    // has to queue behind it.
    VantorInteractive::Shared::ModalCard::Attach(*card);
    Step();
    ShowQuitAlert();
    Step(2);

    Key(SDL_SCANCODE_ESCAPE);
    Key(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(answers.empty()) << "a key answered an alert the player cannot see";
    EXPECT_TRUE(escapeSeen) << "the keys belong to the card on screen";
    EXPECT_EQ(cardClicks, 1) << "Enter pressed the card's own button";
    Click({640, 360});
    EXPECT_EQ(cardClicks, 2) << "the card on screen takes its clicks";

    // Hiding the card is enough to end its turn. The two frames after it give the alert time to
    // come up before Enter is pressed.
    card->SetActive(false);
    Step(2);
    Key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(answers, std::vector<int>{0}) << "once up, the alert answers as before";
}

}  // namespace
}  // namespace desktop::test
