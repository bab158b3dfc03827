/*
 * Checks the sliding cell doors by stepping frames and comparing each door's position and state
 * flags with the two ends of its slide. The first fixture puts doors in a bare world and moves
 * them through the guard's action press, SetCellDoorState or the automatic toggle. A slide takes
 * about a second and the open flag flips at its end, so tests wait kSlideFrames before reading the
 * final state. The last test loads the prison and has the game controller toggle the doors under
 * its holder together.
 */
#include "gameplay/CellDoorController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gameplay/DoorTestScene.h"
#include "gameplay/GameplayFixture.h"
#include "support/WorldFixture.h"

namespace gameplay_test {
namespace {

constexpr int kSlideFrames = 62;  // one second of slide and a frame to spare

class CellDoorTest : public platform::test::WorldTest {
protected:
    // The flag picks the slide axis: true moves the door along x, false along z. Tests change
    // further settings on the returned door before the first toggle.
    CellDoorController& MakeDoor(glm::vec3 at, bool alongX) {
        platform::GameObject* object = MakeDoorObject("Cell door", at);
        auto* door = object->AddComponent<CellDoorController>();
        door->SecondCellDoor = alongX;
        return *door;
    }
    static glm::vec3 Position(const CellDoorController& door) {
        return door.transform()->position();
    }
};

TEST_F(CellDoorTest, OpeningSlidesTowardNegativeAndClosingComesBack) {
    struct Case {
        glm::vec3 start;
        bool alongX;
        glm::vec3 open;
    };
    // The open position is the start minus 1.492 on the slide axis: -10 gives -11.492, -6 gives
    // -7.492 and 3 gives 1.508. The other two coordinates must stay put.
    const Case cases[] = {
        {{-10.0f, 0.0f, 4.0f}, true, {-11.492f, 0.0f, 4.0f}},
        {{2.0f, 0.5f, -6.0f}, false, {2.0f, 0.5f, -7.492f}},
        // Doors at positive coordinates slide the same way instead of jumping across zero.
        {{3.0f, 0.0f, 0.0f}, true, {1.508f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "start x=" << c.start.x << " z=" << c.start.z);
        CellDoorController& door = MakeDoor(c.start, c.alongX);
        door.AutoCellOpenClose();
        // Stops about halfway, where the door is moving but not yet open. The remaining 32 frames
        // then complete the slide.
        StepFrames(30);
        EXPECT_TRUE(door.InProgres);
        EXPECT_FALSE(door.Cellopened) << "the state flips only when the slide ends";
        StepFrames(kSlideFrames - 30);
        EXPECT_FALSE(door.InProgres);
        EXPECT_TRUE(door.Cellopened);
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(Position(door)[axis], c.open[axis], 1e-4f);

        // The same call closes an open door, and the door must come back to the exact place it was
        // built at.
        door.AutoCellOpenClose();
        StepFrames(kSlideFrames);
        EXPECT_FALSE(door.Cellopened);
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(Position(door)[axis], c.start[axis], 1e-4f);
    }
}

TEST_F(CellDoorTest, TheGuardWorksTheDoorFromItsZoneAndASecondPressMidSlideIsIgnored) {
    CellDoorController& door = MakeDoor({-10.0f, 0.0f, 0.0f}, true);
    platform::GameObject* hint = platform::GameObject::Create("Hint");
    hint->SetActive(false);
    door.HintObj = hint;
    // The guard's body is not yet in the door's zone, so the first press below has to go
    // unanswered.
    platform::GameObject* guard = MakeBody("Player");

    PressAction();
    EXPECT_FALSE(door.InProgres) << "a press outside the zone does nothing";

    guard->transform()->SetPosition({-10.0f, 0.0f, 1.0f});
    // One frame lets the zone notice that the guard has been moved into it, and the hint appears.
    StepFrames(1);
    EXPECT_TRUE(hint->activeSelf());
    PressAction();
    EXPECT_TRUE(door.InProgres);
    StepFrames(20);
    PressAction();
    // Waits a full slide after the second press. Had that press turned the door round or queued a
    // slide back, the door would no longer stand at its open end.
    StepFrames(kSlideFrames);
    EXPECT_TRUE(door.Cellopened) << "the second press must not start a slide back";
    EXPECT_NEAR(Position(door).x, -11.492f, 1e-4f);

    guard->transform()->SetPosition({100.0f, 0.0f, 100.0f});
    StepFrames(1);
    EXPECT_FALSE(hint->activeSelf());
}

TEST_F(CellDoorTest, ADoorTheGuardCannotWorkIgnoresHimAndReversesWhenToggledMidSlide) {
    CellDoorController& door = MakeDoor({-10.0f, 0.0f, 0.0f}, true);
    door.CanOverride = false;
    platform::GameObject* guard = MakeBody("Player");
    // Places the guard right at the door, so that his press is refused because of CanOverride and
    // not because he is too far away.
    guard->transform()->SetPosition({-10.0f, 0.0f, 0.0f});
    StepFrames(1);
    PressAction();
    door.SetCellDoorState();
    EXPECT_FALSE(door.InProgres) << "neither the guard nor SetCellDoorState moves it";

    door.AutoCellOpenClose();
    StepFrames(30);
    const float midway = Position(door).x;
    // Makes sure the door has moved at least 0.2 before it is reversed, so that the comparison
    // with the midway point means something.
    ASSERT_LT(midway, -10.2f);
    door.AutoCellOpenClose();
    StepFrames(10);
    EXPECT_GT(Position(door).x, midway) << "the second toggle heads back";
    // Long enough to finish the way back, which ends at the shut position with the door marked
    // closed.
    StepFrames(kSlideFrames);
    EXPECT_FALSE(door.InProgres);
    EXPECT_FALSE(door.Cellopened);
    EXPECT_NEAR(Position(door).x, -10.0f, 1e-4f);

    // Opens again after the reversal. The open end must still be -11.492, so the interrupted slide
    // may not have shifted the door's reference point.
    door.AutoCellOpenClose();
    StepFrames(kSlideFrames);
    EXPECT_TRUE(door.Cellopened);
    EXPECT_NEAR(Position(door).x, -11.492f, 1e-4f) << "the open end does not drift";
}

// A toggle mid-slide reverses the slide between the door's two ends. Starting a second slide
// from where the door has got to would carry it a full slide past that point (beyond its open
// end), and both slides' ends would flip the state, leaving an open door marked shut.
TEST_F(CellDoorTest, TogglingADoorTheGuardCannotWorkMidSlideKeepsItInItsFrame) {
    constexpr float kShut = -10.0f;
    // Derived from the door's own slide distance, so the bounds checked below follow that constant
    // if it changes.
    constexpr float kOpen = kShut - CellDoorController::kSlideDistance;
    struct Case {
        const char* what;
        bool startOpen;
        std::vector<int> togglesAt;  // frames into the first slide
        bool endsOpen;
    };
    // An even number of toggles during the slide leaves the door heading where it first went, and
    // an odd number sends it back. Opening with toggles at 20 and 40 therefore ends open, while
    // opening with one at 30 ends shut.
    const Case cases[] = {
        {"opening, toggled once", false, {30}, false},
        {"opening, toggled twice", false, {20, 40}, true},
        {"closing, toggled once", true, {30}, true},
        {"opening, toggled on its last frame", false, {59}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CellDoorController& door = MakeDoor({kShut, 0.0f, 0.0f}, true);
        door.CanOverride = false;
        if (c.startOpen) {
            // A closing case needs an open door first, so one full slide is run before the
            // measured one.
            door.AutoCellOpenClose();
            StepFrames(kSlideFrames);
            ASSERT_TRUE(door.Cellopened);
        }
        door.AutoCellOpenClose();
        // The extremes are recorded frame by frame, because a door that overshoots and then
        // returns would look right at the end.
        float least = kShut, most = kShut;
        // Runs 248 frames, so even a toggle at frame 59 leaves time for the reversed slide, and
        // for a stray second slide, to end before the state is read.
        for (int frame = 1; frame <= 4 * kSlideFrames; ++frame) {
            StepFrames(1);
            // Toggles come after the step, so the one at 59 reaches a door that has made 59 frames
            // of its slide and has not finished it.
            for (int at : c.togglesAt)
                if (frame == at) door.AutoCellOpenClose();
            least = std::min(least, Position(door).x);
            most = std::max(most, Position(door).x);
        }
        EXPECT_GE(least, kOpen - 1e-4f) << "carried past its open end";
        EXPECT_LE(most, kShut + 1e-4f) << "carried past its shut end";
        EXPECT_FALSE(door.InProgres);
        EXPECT_EQ(door.Cellopened, c.endsOpen);
        EXPECT_NEAR(Position(door).x, c.endsOpen ? kOpen : kShut, 1e-4f)
            << "the state names the end the door stands at";
    }
}

// Uses the prison fixture, since this test needs a game controller to send the toggle.
class CellDoorsOfTheControllerTest : public GameplayTest {};

TEST_F(CellDoorsOfTheControllerTest, TheAttendanceToggleReachesEveryDoorUnderTheHolder) {
    // Declared outside the callback, which fills them in while the prison loads, so the test can
    // still reach the doors afterwards.
    platform::Ref<CellDoorController> first;
    platform::Ref<CellDoorController> second;
    Configure = [&](TMB_GameController& gc) {
        platform::GameObject* holder = platform::GameObject::Create("Cell doors");
        gc.DoorsToOpenAuto = holder->transform();
        first = platform::GameObject::Create("Door 1", holder->transform())
                    ->AddComponent<CellDoorController>();
        second = platform::GameObject::Create("Door 2", holder->transform())
                     ->AddComponent<CellDoorController>();
        // Set apart from the first door so its slide can be checked by number. With no axis chosen
        // it slides along z, from -3 to -4.492.
        second->transform()->SetPosition({-5.0f, 0.0f, -3.0f});
    };
    LoadPrison();
    Resume();
    GC().OpenCloseCellDoors();
    Step(kSlideFrames);
    EXPECT_TRUE(first->Cellopened);
    EXPECT_TRUE(second->Cellopened);
    EXPECT_NEAR(second->transform()->position().z, -4.492f, 1e-4f);
    // A second call toggles the same doors again, which now stand open, so both must close.
    GC().OpenCloseCellDoors();
    Step(kSlideFrames);
    EXPECT_FALSE(first->Cellopened);
    EXPECT_FALSE(second->Cellopened);
}

}  // namespace
}  // namespace gameplay_test
