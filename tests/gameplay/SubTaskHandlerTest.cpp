/*
 * Tests a single zone handler in its two roles, apart from a whole task: a receive zone shows its
 * items when the new prisoner arrives, and a search zone shows a message when the guard finds
 * nobody. Bodies are put into the zone at the origin or moved 30 units away, with steps in between
 * so that the zone notices them. Both roles act once, which the tests check by leaving and coming
 * back.
 */
#include <gtest/gtest.h>

#include "gameplay/PrisonerTaskFixture.h"
#include "gameplay/SubTaskHandler.h"
#include "platform/core/LogCapture.h"

namespace gameplay_test {
namespace {

using platform::GameObject;
using platform::Ref;

// Starts each test with the game running and the briefing closed, so a briefing panel found open
// later was opened by the zone.
class SubTaskZoneTest : public PrisonerTaskTest {
protected:
    void SetUp() override {
        PrisonerTaskTest::SetUp();
        LoadPrison();
        Resume();
        GC().HideLevelBrief();  // the welcome briefing
    }
    // The two flags choose the role. No search task is linked, which the warning test depends on.
    static SubTaskHandler& MakeHandler(bool receive, bool search) {
        GameObject* zone = MakeZone("Zone", {0, 0, 0}, {4, 2, 4});
        auto* handler = zone->AddComponent<SubTaskHandler>();
        handler->RcvPrsnrTask = receive;
        handler->SrchPrsnrTask = search;
        handler->BriefStatement = "Nobody here.";
        return *handler;
    }
};

TEST_F(SubTaskZoneTest, TheNewPrisonerArrivingLaysOutHisThingsOnce) {
    SubTaskHandler& zone = MakeHandler(true, false);
    zone.ItemsToOn = {GameObject::Create("File"), GameObject::Create("Box")};
    for (const auto& item : zone.ItemsToOn) item->SetActive(false);
    GameObject* guard = MakeBody("Guard", "Player", {0, 0, 0});
    Step(2);
    EXPECT_FALSE(Shown(zone.ItemsToOn[0])) << "the guard is not the new prisoner";
    EXPECT_FALSE(Shown(GC().Interface.LevelBrief)) << "a receive zone is never searched";
    platform::Object::Destroy(guard);

    GameObject* newcomer = MakeBody("Newcomer", "Enemy", {0, 0, 0});
    Step(2);
    EXPECT_TRUE(zone.TurnObjOnn);
    for (const auto& item : zone.ItemsToOn) EXPECT_TRUE(Shown(item));
    // Hiding one item makes a second lay-out visible: if coming back ran it again, this item would
    // be shown once more.
    zone.ItemsToOn[1]->SetActive(false);  // put away by the task
    newcomer->transform()->SetPosition({0, 0, 30});
    Step(2);
    newcomer->transform()->SetPosition({0, 0, 0});
    Step(2);
    EXPECT_FALSE(Shown(zone.ItemsToOn[1])) << "shown on the first arrival only";
}

TEST_F(SubTaskZoneTest, ASearchedZoneIsSearchedOnce) {
    SubTaskHandler& zone = MakeHandler(false, true);
    zone.ParentRef = GameObject::Create("Highlight");
    GameObject* guard = MakeBody("Guard", "Player", {0, 0, 0});
    Step(2);
    EXPECT_TRUE(zone.PlayerDetected);
    EXPECT_EQ(GC().Interface.BriefingText->text(), "Nobody here.");
    EXPECT_FALSE(Shown(zone.ParentRef));

    GC().HideLevelBrief();
    // Replaces the zone's message and leaves the panel closed, so a second search would show in
    // either.
    GC().SetBriefingText("Something else.");
    MakeBody("Latecomer", "Enemy", {0, 0, 0});  // the prisoner slips in afterwards
    guard->transform()->SetPosition({0, 0, 30});
    Step(2);
    guard->transform()->SetPosition({0, 0, 0});
    Step(2);
    // Confirms that the zone did notice the prisoner, so its silence comes from having been
    // searched already.
    EXPECT_TRUE(zone.PrisonerDetected);
    EXPECT_EQ(GC().Interface.BriefingText->text(), "Something else.") << "no second search";
    EXPECT_FALSE(Shown(GC().Interface.LevelBrief));
}

TEST_F(SubTaskZoneTest, AnOccupiedZoneWithoutItsTaskWarns) {
    SubTaskHandler& zone = MakeHandler(false, true);
    // Sets both detections by hand and calls the handler directly, so no bodies or steps are
    // needed. With no task to tell, it must warn and leave the briefing closed.
    zone.PrisonerDetected = true;
    zone.PlayerDetected = true;
    platform::ScopedLogCapture log;
    zone.PrisonerFound();
    EXPECT_TRUE(log->Contains("belongs to no search task"));
    EXPECT_FALSE(Shown(GC().Interface.LevelBrief));
}

}  // namespace
}  // namespace gameplay_test
