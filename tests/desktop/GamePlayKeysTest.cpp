// The real gameplay scene driven through the window's input path with the keys only: its cards
// are answered with Enter and the arrows, while the day is played the arrows and Escape stay
// the game's, and the pause card is worked and closed with the keys.

#include <gtest/gtest.h>

#include <SDL.h>

#include "content/GamePlayScene.h"
#include "desktop/InputPump.h"
#include "gameplay/TMB_GameController.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiNavigation.h"
#include "support/KitFixture.h"

namespace desktop::test {
namespace {

using platform::Input;
using platform::Key;
using platform::UiNavigation;

class GamePlayKeysTest : public support::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        platform::Canvas::SetScreenSize(1280, 720);
        content::RegisterGamePlayScene();
        ASSERT_TRUE(platform::World::Instance().LoadSceneNow(content::kGamePlayScene));
        Step();
    }

    void Key(SDL_Scancode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = code;
        pump.Handle(e);
        Step();
    }
    void Tap(SDL_Scancode code) {
        Key(code, true);
        Key(code, false);
    }
    static bool Shown(const platform::Ref<platform::GameObject>& o) {
        return o && o->activeInHierarchy();
    }
    static GamePlayUI& Face() { return TMB_GameController::Current()->Interface; }
    static std::string Focused() {
        platform::Selectable* focused = UiNavigation::Focused();
        return focused ? focused->name() : "(none)";
    }

    // Answers every card that comes up with Enter until none has come for three seconds of
    // play (the briefing, the first play's tutorial cards, the sign-in's briefing).
    int AnswerTheCardsWithEnter() {
        int taps = 0;
        for (int quiet = 0, frame = 0; quiet < 180 && frame < 60 * 60; ++frame) {
            if (UiNavigation::Candidates().empty()) {
                ++quiet;
                Step();
                continue;
            }
            quiet = 0;
            Tap(SDL_SCANCODE_RETURN);
            ++taps;
        }
        return taps;
    }

    InputPump pump;
};

TEST_F(GamePlayKeysTest, CardsTakeTheKeysWhileTheDayKeepsItsOwn) {
    ASSERT_TRUE(Shown(Face().LevelBrief)) << "the day opens with its briefing";
    Tap(SDL_SCANCODE_RETURN);
    EXPECT_EQ(Focused(), "BriefOkButton") << "the first key shows the focus on its button";
    EXPECT_TRUE(Shown(Face().LevelBrief));
    const int taps = AnswerTheCardsWithEnter();
    EXPECT_FALSE(Shown(Face().LevelBrief));
    EXPECT_GE(taps, 4) << "the briefing and the three tutorial cards, one key each";

    // In play nothing on screen takes the keys.
    Key(SDL_SCANCODE_LEFT, true);
    EXPECT_TRUE(Input::GetKey(Key::Left));
    EXPECT_FLOAT_EQ(Input::Horizontal(), -1.0f) << "the arrows walk the guard";
    Key(SDL_SCANCODE_LEFT, false);
    Tap(SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(Shown(Face().PauseScreen)) << "Escape pauses the day";

    EXPECT_EQ(Focused(), "ResumeButton") << "the keys are in use: the pause card shows its focus";
    Tap(SDL_SCANCODE_DOWN);
    EXPECT_EQ(Focused(), "PauseReplayButton");
    EXPECT_FLOAT_EQ(Input::Vertical(), 0.0f) << "the arrow moved the focus, not the guard";
    Tap(SDL_SCANCODE_UP);
    Tap(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(Shown(Face().PauseScreen))
        << "Escape resumed through the card's back button, and the game did not pause again";
    Tap(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(Shown(Face().PauseScreen)) << "and pauses once more in play";
    Tap(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(Shown(Face().PauseScreen)) << "Enter on the focused Resume";
}

}  // namespace
}  // namespace desktop::test
