/*
 * Checks how d-pad presses and stick tilts turn into single menu moves and timed repeats. A press
 * or a flick moves at once through the callback, later ticks add the repeats, and letting go or
 * centring the stick ends them. Times are passed in as milliseconds, so the tests wait for no real
 * clock. The moves pile up in one list, and the order of the calls matters because the object
 * remembers what is held.
 */
#include "desktop/ControllerNavigation.h"

#include <gmock/gmock.h>

#include <vector>

#include <SDL.h>

namespace desktop::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Intent = platform::NavigationIntent;

class ControllerNavigationTest : public ::testing::Test {
protected:
    // Declared before the navigation object, whose callback writes here, so the list is built
    // first and destroyed last.
    std::vector<Intent> moves;
    ControllerNavigation nav{[this](Intent d) { moves.push_back(d); }};
};

TEST_F(ControllerNavigationTest, AHeldDpadMovesOnceThenRepeatsAfterADelayUntilLetGo) {
    constexpr Uint32 t0 = 1000;
    EXPECT_TRUE(nav.DpadButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true, t0));
    EXPECT_THAT(moves, ElementsAre(Intent::Down));
    struct Tick {
        Uint32 at;
        std::size_t moves;  // in all, after the tick
    };
    // The totals include the press's own move. The tick at 5000 comes long after several repeats
    // were due but gives just one, and the next is timed from that tick, so 5001 adds none.
    const Tick ticks[] = {
        {t0 + ControllerNavigation::kRepeatDelayMs - 1, 1},  // not yet
        {t0 + ControllerNavigation::kRepeatDelayMs, 2},      // the first repeat
        {t0 + ControllerNavigation::kRepeatDelayMs + 100, 2},
        {t0 + ControllerNavigation::kRepeatDelayMs + ControllerNavigation::kRepeatEveryMs, 3},
        {t0 + 5000, 4},  // after a stall: one repeat, not a burst
        {t0 + 5001, 4},
    };
    for (const Tick& tick : ticks) {
        nav.Tick(tick.at);
        EXPECT_EQ(moves.size(), tick.moves) << "at " << tick.at - t0 << " ms";
    }
    EXPECT_TRUE(nav.DpadButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false, t0 + 5100));
    nav.Tick(t0 + 9000);
    EXPECT_EQ(moves.size(), 4u) << "let go: no more repeats";
    EXPECT_FALSE(nav.DpadButton(SDL_CONTROLLER_BUTTON_A, true, t0)) << "not a d-pad button";
}

TEST_F(ControllerNavigationTest, TheLatestPressRepeatsAndLettingGoOfAnOlderOneKeepsIt) {
    nav.DpadButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true, 0);
    nav.DpadButton(SDL_CONTROLLER_BUTTON_DPAD_UP, true, 100);
    nav.DpadButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false, 200);
    // The delay runs from Up's press at 100, not from Left's at 0, and Left's release at 200 does
    // not restart or cancel it.
    nav.Tick(100 + ControllerNavigation::kRepeatDelayMs);
    EXPECT_THAT(moves, ElementsAre(Intent::Left, Intent::Up, Intent::Up));
}

TEST_F(ControllerNavigationTest, AStickFlickMovesByItsStrongerAxisAndMustComeBackToCentre) {
    struct Step {
        glm::vec2 tilt;
        std::vector<Intent> moves;  // in all, after the step
    };
    // A flick needs more tilt than the 0.4 that does nothing, and 0.4 is also too far out to count
    // as centred again. The gap between the two limits keeps a shaky stick from moving twice.
    // Turning to another direction needs no return to the centre: at (-0.9, -0.6) x is the
    // stronger axis, so it moves left.
    const Step steps[] = {
        {{0.4f, 0.0f}, {}},                                             // short of a flick
        {{0.6f, 0.3f}, {Intent::Right}},                                // flicked right
        {{0.7f, 0.2f}, {Intent::Right}},                                // still right: no new move
        {{0.4f, 0.0f}, {Intent::Right}},                                // not yet back
        {{0.2f, 0.1f}, {Intent::Right}},                                // back at the centre
        {{0.2f, -0.8f}, {Intent::Right, Intent::Down}},                 // y is up: down
        {{-0.9f, -0.6f}, {Intent::Right, Intent::Down, Intent::Left}},  // turned: a new move
        {{0.0f, 0.0f}, {Intent::Right, Intent::Down, Intent::Left}},
        {{0.0f, 0.55f}, {Intent::Right, Intent::Down, Intent::Left, Intent::Up}},
    };
    for (const Step& step : steps) {
        // Time stands at 0 for all the steps, so no repeat mixes in, and the last flick's delay
        // also starts at 0.
        nav.Stick(step.tilt, 0);
        EXPECT_EQ(moves, step.moves) << step.tilt.x << ", " << step.tilt.y;
    }
    nav.Tick(ControllerNavigation::kRepeatDelayMs);
    EXPECT_EQ(moves.back(), Intent::Up) << "a held flick repeats";
    EXPECT_EQ(moves.size(), 5u);
    nav.Stick({0.0f, 0.0f}, ControllerNavigation::kRepeatDelayMs + 1);
    nav.Tick(10000);
    EXPECT_EQ(moves.size(), 5u);
}

TEST_F(ControllerNavigationTest, ReleaseForgetsWhatIsHeld) {
    nav.DpadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true, 0);
    nav.Stick({0.9f, 0.0f}, 0);
    moves.clear();
    nav.Release();
    nav.Tick(10000);
    EXPECT_THAT(moves, IsEmpty());
    // The same tilt as before, with no centring in between: it moves again because the release
    // also forgot the stick's direction.
    nav.Stick({0.9f, 0.0f}, 10000);
    EXPECT_THAT(moves, ElementsAre(Intent::Right)) << "the stick's next flick counts again";
}

}  // namespace
}  // namespace desktop::test
