/*
 * Drives a swinging door through its trigger, the action button and direct calls, stepping the
 * world frame by frame and reading back flags and leaf rotations. MakeDoor builds the door and
 * Settle brings it to a known state; tests then move a Player or Enemy body between kInside and
 * kOutside to make it react. InProgres marks a swing under way, and the door changes Dooropened
 * only when that swing ends, so checks of the final state wait kSwingFrames. The sound test runs
 * in a loaded prison with an audio player instead of the bare world.
 */
#include "gameplay/InterDoorController.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "gameplay/DoorTestScene.h"
#include "gameplay/GameplayFixture.h"
#include "support/WorldFixture.h"

namespace gameplay_test {
namespace {

using VantorInteractive::Tamber::Controllers::TMB_SFXController;

constexpr int kSwingFrames = 62;  // one second of swing and a frame to spare
constexpr glm::vec3 kInside{0.0f, 0.0f, 1.0f};
constexpr glm::vec3 kOutside{100.0f, 0.0f, 100.0f};

// Whether a leaf faces the given local Euler angles (any equivalent triple).
bool Faces(const platform::Ref<platform::Transform>& leaf, glm::vec3 angles) {
    const glm::quat want = platform::Transform::FromEuler(angles);
    // A quaternion and its negation are the same rotation, hence the absolute value. The dot
    // product is the cosine of half the angle between the two, so 0.9999 allows about 1.6 degrees
    // of difference.
    return std::abs(glm::dot(leaf->localRotation(), want)) > 0.9999f;
}

class InterDoorTest : public platform::test::WorldTest {
protected:
    InterDoorController& MakeDoor(int leaves = 2) {
        platform::GameObject* object = MakeDoorObject("Swing door", {0.0f, 0.0f, 0.0f});
        // The leaves must exist before the frame below, because the door collects its children as
        // it starts.
        for (int i = 0; i < leaves; ++i) {
            platform::GameObject* leaf = platform::GameObject::Create("Leaf", object->transform());
            leaf->transform()->SetLocalEulerAngles(InterDoorController::kShutAngles);
        }
        auto* door = object->AddComponent<InterDoorController>();
        StepFrames(1);  // starts, collecting the leaves
        return *door;
    }
    // Opens or shuts it and waits for the swing to end.
    static void Settle(InterDoorController& door, bool open) {
        if (open)
            door.OpenCellDoor();
        else
            door.CloseCellDoor();
        StepFrames(kSwingFrames);
        // A failed ASSERT returns from this helper only, so the calling test carries on with an
        // unsettled door.
        ASSERT_EQ(door.Dooropened, open);
    }
};

TEST_F(InterDoorTest, TheGuardSwingsBothLeavesOpenAndShutAndTheStateFlipsAtTheEnd) {
    InterDoorController& door = MakeDoor();
    ASSERT_EQ(door.DoorsObj.size(), 2u);
    platform::GameObject* hint = platform::GameObject::Create("Hint");
    hint->SetActive(false);
    door.HintObj = hint;
    platform::GameObject* guard = MakeBody("Player");
    guard->transform()->SetPosition(kInside);
    StepFrames(1);
    EXPECT_TRUE(hint->activeSelf());

    PressAction();
    EXPECT_FALSE(hint->activeSelf()) << "opening hides the hint";
    EXPECT_TRUE(door.InProgres);
    // Twenty frames is about a third of the swing, so the second press lands while InProgres is
    // set and Dooropened still reads false.
    StepFrames(20);
    PressAction();  // ignored while swinging
    EXPECT_FALSE(door.Dooropened);
    StepFrames(kSwingFrames);
    EXPECT_TRUE(door.Dooropened);
    EXPECT_FALSE(door.InProgres);
    EXPECT_TRUE(Faces(door.DoorsObj[0], InterDoorController::kOpenAngles[0]));
    EXPECT_TRUE(Faces(door.DoorsObj[1], InterDoorController::kOpenAngles[1]));

    PressAction();
    StepFrames(kSwingFrames);
    EXPECT_FALSE(door.Dooropened);
    for (const auto& leaf : door.DoorsObj)
        EXPECT_TRUE(Faces(leaf, InterDoorController::kShutAngles));
}

TEST_F(InterDoorTest, AnAutoClosingDoorReturnsToRestThreeSecondsAfterTheGuardLeaves) {
    struct Case {
        bool inverse;
        bool startsOpen;
    };
    // A plain door rests shut and an inverse one rests open, so each case starts in the opposite
    // state. That makes c.inverse also the Dooropened value expected at rest.
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.inverse ? "inverse door" : "plain door");
        InterDoorController& door = MakeDoor();
        door.AutoClose = true;
        door.InverDoor = c.inverse;
        Settle(door, c.startsOpen);
        platform::GameObject* guard = MakeBody("Player");
        guard->transform()->SetPosition(kInside);
        StepFrames(2);
        guard->transform()->SetPosition(kOutside);
        StepFrames(1);  // the exit
        // With the exit frame this makes 171 frames, just short of the 180 in three seconds; the
        // 15 below reach 186, past the deadline but well inside the swing that follows.
        StepFrames(60 * 3 - 10);
        EXPECT_FALSE(door.InProgres) << "still waiting";
        EXPECT_EQ(door.Dooropened, c.startsOpen);
        StepFrames(15);
        EXPECT_TRUE(door.InProgres) << "the return has begun";
        StepFrames(kSwingFrames);
        EXPECT_EQ(door.Dooropened, c.inverse) << "at rest";
        // Each pass builds its door at the origin, so the old door and guard must go before the
        // next case.
        platform::Object::DestroyImmediate(door.gameObject());
        platform::Object::DestroyImmediate(guard);
    }
}

TEST_F(InterDoorTest, AnAutoClosingDoorStaysAtRestOrWithSomeoneInTheDoorway) {
    InterDoorController& door = MakeDoor();
    door.AutoClose = true;
    platform::GameObject* guard = MakeBody("Player");
    guard->transform()->SetPosition(kInside);
    StepFrames(1);
    guard->transform()->SetPosition(kOutside);
    StepFrames(60 * 4);
    EXPECT_FALSE(door.InProgres) << "a shut door has nothing to return to";
    EXPECT_FALSE(door.Dooropened);

    Settle(door, true);
    guard->transform()->SetPosition(kInside);
    StepFrames(1);
    guard->transform()->SetPosition(kOutside);
    StepFrames(60);
    guard->transform()->SetPosition(kInside);  // back within the 3 s
    // After one second away, about two remain of the wait. Four seconds cover those and a full
    // swing (120 + 62 = 182 of 240 frames), so a door that went on closing would read shut by now.
    StepFrames(60 * 4);
    EXPECT_TRUE(door.Dooropened) << "it does not shut on the guard";
    EXPECT_FALSE(door.InProgres);
}

TEST_F(InterDoorTest, PrisonersHaveAShutDoorOpenedAndAnAutoClosingOneShutsBehindThem) {
    InterDoorController& door = MakeDoor();
    door.AutoClose = true;
    platform::GameObject* prisoner = MakeBody("Enemy");
    prisoner->transform()->SetPosition(kInside);
    StepFrames(kSwingFrames + 2);
    EXPECT_TRUE(door.Dooropened);
    prisoner->transform()->SetPosition(kOutside);
    // 180 frames of waiting, 5 of slack and 62 of swing make 247.
    StepFrames(60 * 3 + 5 + kSwingFrames);
    EXPECT_FALSE(door.Dooropened);

    door.OpensForPrisoners = false;
    prisoner->transform()->SetPosition(kInside);
    StepFrames(kSwingFrames);
    EXPECT_FALSE(door.Dooropened);
    EXPECT_FALSE(door.InProgres);
}

TEST_F(InterDoorTest, ALockedDoorNeverMovesButStillHidesItsHint) {
    InterDoorController& door = MakeDoor();
    door.CellDoor = true;
    platform::GameObject* hint = platform::GameObject::Create("Hint");
    door.HintObj = hint;
    door.SetCellDoorState();
    EXPECT_FALSE(door.InProgres);
    EXPECT_FALSE(hint->activeSelf());
    // Set by hand, as a locked door cannot be swung open. The leaves stay at their shut angles, so
    // the flag and the rotations together show that CloseCellDoor did nothing.
    door.Dooropened = true;
    door.CloseCellDoor();
    StepFrames(kSwingFrames);
    EXPECT_TRUE(door.Dooropened);
    for (const auto& leaf : door.DoorsObj)
        EXPECT_TRUE(Faces(leaf, InterDoorController::kShutAngles));
}

TEST_F(InterDoorTest, DoorsWithFewerThanTwoLeaves) {
    InterDoorController& single = MakeDoor(1);
    Settle(single, true);
    EXPECT_TRUE(Faces(single.DoorsObj[0], InterDoorController::kOpenAngles[0]));
    Settle(single, false);

    // Capture must begin before MakeDoor, since the warning is logged while the door starts inside
    // it.
    platform::ScopedLogCapture log;
    InterDoorController& bare = MakeDoor(0);
    EXPECT_TRUE(log->Contains("has no leaves"));
    bare.SetCellDoorState();
    EXPECT_FALSE(bare.InProgres) << "nothing to swing, so nothing waits for a swing to end";
    EXPECT_FALSE(bare.Dooropened);
}

TEST_F(InterDoorTest, ALeafDestroyedMidSwingDoesNotJamTheDoor) {
    InterDoorController& door = MakeDoor();
    door.OpenCellDoor();
    StepFrames(20);
    // Destroyed while both leaves are in motion, so the swing has to end on the remaining leaf
    // alone for InProgres to clear.
    platform::Object::DestroyImmediate(door.DoorsObj[1]->gameObject());
    StepFrames(kSwingFrames);  // the other leaf finishes its swing
    EXPECT_FALSE(door.InProgres);
    EXPECT_TRUE(door.Dooropened);
    door.SetCellDoorState();
    StepFrames(kSwingFrames + 1);
    EXPECT_FALSE(door.Dooropened) << "it still answers";
    EXPECT_TRUE(Faces(door.DoorsObj[0], InterDoorController::kShutAngles));
}

class InterDoorSoundTest : public GameplayTest {};

TEST_F(InterDoorSoundTest, EverySwingPlaysTheDoorSound) {
    AddAudioPlayer();
    LoadPrison();
    Resume();
    platform::GameObject* object = platform::GameObject::Create("Swing door");
    platform::GameObject::Create("Leaf", object->transform());
    platform::GameObject::Create("Leaf", object->transform());
    auto* door = object->AddComponent<InterDoorController>();
    Step();
    platform::AudioSource& effects = *TMB_SFXController::Instance->SFXAudioSource;
    effects.SetClip(TMB_SFXController::Instance->ButtonPress);  // the clip a door replays
    for (bool open : {true, false}) {
        // Silences the previous swing's sound, so isPlaying can only come from the call below.
        effects.Stop();
        door->SetCellDoorState();
        EXPECT_TRUE(effects.isPlaying()) << (open ? "opening" : "shutting");
        Step(kSwingFrames);
        EXPECT_EQ(door->Dooropened, open);
    }
}

}  // namespace
}  // namespace gameplay_test
