// The guard walks through every open door of the prison in one push: from either side, straight
// on and at the slants a player walks at, he comes out on the far side without stopping in the
// frame.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "content/PrisonLayout.h"
#include "content/PrisonMap.h"
#include "gameplay/CellDoorController.h"
#include "gameplay/InterDoorController.h"
#include "platform/character/CharacterMotor.h"
#include "platform/character/ThirdPersonController.h"
#include "platform/input/Input.h"
#include "platform/physics/SphereCollider.h"
#include "support/WorldFixture.h"

namespace {

using platform::GameObject;

struct Doorway {
    std::string name;
    glm::vec2 centre;  // x/z
    // How far out the walk starts, and its steepest slant: a cell is too narrow inside for a
    // long slanted run-up.
    float approach;
    float steepest;
};

class DoorwayPassageTest : public platform::test::WorldTest {
protected:
    void SetUp() override {
        content::BuildPrison();
        Step();  // the doors find their leaves when they start
        for (CellDoorController* door : GameObject::FindObjectsOfType<CellDoorController>())
            door->OpenCellDoor();
        for (InterDoorController* door : GameObject::FindObjectsOfType<InterDoorController>())
            door->OpenCellDoor();
        // The guard is made as the game makes him: tagged, with his body's sphere, and the
        // controller's own motor.
        guard_ = GameObject::Create("Guard");
        guard_->SetTag("Player");
        guard_->transform()->SetPosition({0, 0, -30});
        guard_->AddComponent<platform::SphereCollider>()->SetRadius(0.45f);
        controller_ = guard_->AddComponent<platform::ThirdPersonController>();
        Step(90);  // every door has finished opening
    }

    // Every doorway a guard walks through: the cells' (their door slid aside) and the hall's.
    static std::vector<Doorway> Doorways() {
        std::vector<Doorway> doorways;
        for (int i = 0; i < content::map::kCells; ++i) {
            glm::vec3 at = content::map::CellDoor(i);
            doorways.push_back({"cell " + std::to_string(i + 1), {at.x, at.z}, 1.2f, 20.0f});
        }
        for (auto [name, at] : {std::pair{"west door", content::map::kWestDoor},
                                std::pair{"east door", content::map::kEastDoor}})
            doorways.push_back({name, {at.x, at.z}, 1.8f, 35.0f});
        return doorways;
    }

    // Walks the guard with the input held still along `heading` (x/z, unit), aimed at the
    // doorway's centre from `approach` units away (or from where he stands, not `placed`); the
    // frames until he is `clear` units past it, or -1 when he is not within `frames`.
    int FramesToPass(const Doorway& doorway, glm::vec2 heading, int frames, bool placed = true) {
        const float clear = 0.9f;
        if (placed) {
            glm::vec2 start = doorway.centre - heading * doorway.approach / std::abs(heading.y);
            guard_->transform()->SetPosition({start.x, 0, start.y});
        }
        controller_->SetMoveInput(heading);
        const float side = heading.y > 0 ? 1.0f : -1.0f;
        for (int frame = 1; frame <= frames; ++frame) {
            Step();
            const glm::vec3 at = guard_->transform()->position();
            if ((at.z - doorway.centre.y) * side > clear) {
                controller_->SetMoveInput({0, 0});
                return frame;
            }
        }
        controller_->SetMoveInput({0, 0});
        return -1;
    }

    GameObject* guard_ = nullptr;
    platform::ThirdPersonController* controller_ = nullptr;
};

TEST_F(DoorwayPassageTest, TheGuardWalksThroughEachOpenDoorInOnePush) {
    // The walk is under 3 units at the guard's pace: a second and a half is plenty, a stop in
    // the frame is not.
    const int kMostFrames = 100;
    for (const Doorway& doorway : Doorways()) {
        for (float through : {1.0f, -1.0f}) {
            for (float degrees : {0.0f, 20.0f, -20.0f, 35.0f, -35.0f}) {
                if (std::abs(degrees) > doorway.steepest) continue;
                const float a = glm::radians(degrees);
                const glm::vec2 heading{std::sin(a), through * std::cos(a)};
                SCOPED_TRACE(doorway.name + (through > 0 ? " northward" : " southward") + " at " +
                             std::to_string(static_cast<int>(degrees)) + " degrees");
                const int frames = FramesToPass(doorway, heading, kMostFrames);
                EXPECT_GT(frames, 0) << "stopped at x " << guard_->transform()->position().x
                                     << ", z " << guard_->transform()->position().z;
            }
        }
    }
}

// The usual way through a hall door: walk up to it shut, press the action on the way and keep
// walking. The guard must not stand in the frame until the leaves have finished turning.
TEST_F(DoorwayPassageTest, AGuardWhoOpensAHallDoorOnTheWayWalksStraightOn) {
    for (InterDoorController* door : GameObject::FindObjectsOfType<InterDoorController>())
        door->CloseCellDoor();
    Step(300);  // shut, and the guard has been away long enough for nothing to be pending
    for (const Doorway& doorway : Doorways()) {
        if (doorway.name.find("door") == std::string::npos) continue;
        for (float through : {1.0f, -1.0f}) {
            SCOPED_TRACE(doorway.name + (through > 0 ? " northward" : " southward"));
            guard_->transform()->SetPosition(
                {doorway.centre.x, 0, doorway.centre.y - through * 1.7f});
            Step();
            platform::Input::SetKey(platform::Key::E, true);
            // At the guard's pace the walk alone takes about 45 frames; waiting out the whole
            // swing in the frame takes over 75.
            EXPECT_GT(FramesToPass(doorway, {0, through}, 60, false), 0)
                << "stopped at z " << guard_->transform()->position().z;
            platform::Input::SetKey(platform::Key::E, false);
            guard_->transform()->SetPosition({0, 0, -30});
            Step(300);  // the door shuts behind him
        }
    }
}

// A door shut while the guard stands in its frame does not throw him out of it, and the
// doorway is solid again once he has stepped through.
TEST_F(DoorwayPassageTest, ADoorShutsBehindAGuardInItsFrameWithoutPushingHim) {
    InterDoorController* door = nullptr;
    for (InterDoorController* each : GameObject::FindObjectsOfType<InterDoorController>())
        if (each->name() == "West door") door = each;
    ASSERT_NE(door, nullptr);
    const glm::vec3 frame = content::map::kWestDoor + glm::vec3(0.3f, 0, 0.12f);
    guard_->transform()->SetPosition(frame);
    door->AutoClose = false;
    door->CloseCellDoor();
    Step(90);
    ASSERT_FALSE(door->Dooropened);
    // He goes on the way he was facing, south, and comes out on that side.
    EXPECT_GT(FramesToPass({"west door", {frame.x, frame.z}, 0.0f, 0.0f}, {0, -1}, 40, false), 0)
        << "thrown back to z " << guard_->transform()->position().z;
    Step(5);
    EXPECT_EQ(FramesToPass({"west door", {frame.x, frame.z}, 1.8f, 0.0f}, {0, 1}, 100), -1)
        << "the door is shut behind him";
}

// The same walk with the door left shut must not get through: the test above would pass on a
// prison with no doors at all.
TEST_F(DoorwayPassageTest, AShutDoorStillStopsTheGuard) {
    for (CellDoorController* door : GameObject::FindObjectsOfType<CellDoorController>())
        door->CloseCellDoor();
    for (InterDoorController* door : GameObject::FindObjectsOfType<InterDoorController>()) {
        door->AutoClose = false;
        door->OpensForPrisoners = false;
        door->CloseCellDoor();
    }
    Step(90);
    for (const Doorway& doorway : Doorways()) {
        SCOPED_TRACE(doorway.name);
        EXPECT_EQ(FramesToPass(doorway, {0, 1}, 100), -1);
        EXPECT_EQ(FramesToPass(doorway, {0, -1}, 100), -1);
    }
}

}  // namespace
