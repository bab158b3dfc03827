// A hiding prisoner is not drawn, mark and all, until the room he hides in has been searched.

#include <gtest/gtest.h>

#include "content/Characters.h"
#include "content/HidingPrisoner.h"
#include "gameplay/SubTaskHandler.h"
#include "platform/core/GameObject.h"
#include "platform/render/WorldShape.h"
#include "support/WorldFixture.h"

namespace {

using platform::GameObject;
using platform::WorldShape;

// The fixture adds nothing to WorldTest. The test sets the room flags by hand and steps a frame
// after each change, so HidingPrisoner can react before the shapes are counted.
class HidingPrisonerTest : public platform::test::WorldTest {};

TEST_F(HidingPrisonerTest, DrawnOnlyOnceHisRoomHasBothHimAndTheGuard) {
    GameObject* roomObject = GameObject::Create("room");
    auto* room = roomObject->AddComponent<SubTaskHandler>();
    room->SrchPrsnrTask = true;
    GameObject* other = GameObject::Create("other room");
    auto* emptyRoom = other->AddComponent<SubTaskHandler>();
    emptyRoom->SrchPrsnrTask = true;

    GameObject* hider = GameObject::Create("hider");
    hider->AddComponent<WorldShape>();
    content::AddFacingMark(*hider);
    auto* hiding = hider->AddComponent<content::HidingPrisoner>();
    hiding->rooms = {emptyRoom, room};
    // Counts the hider's own and child shapes that are active and enabled, so switching off a
    // shape or its object gives 0 alike.
    auto drawn = [&] {
        int shown = 0;
        for (WorldShape* shape : hider->GetComponentsInChildren<WorldShape>(true))
            shown += shape->isActiveAndEnabled() ? 1 : 0;
        return shown;
    };
    Step();
    EXPECT_EQ(drawn(), 0) << "neither his body nor his facing mark gives him away";
    // The two flags are split over two rooms on purpose: joining one room's prisoner with another
    // room's guard would wrongly draw him here.
    room->PrisonerDetected = true;
    emptyRoom->PlayerDetected = true;
    Step();
    EXPECT_EQ(drawn(), 0) << "the guard searched another room";
    room->PlayerDetected = true;
    Step();
    // One WorldShape on the hider plus one from AddFacingMark makes 2.
    EXPECT_EQ(drawn(), 2) << "found: body and mark";
}

}  // namespace
