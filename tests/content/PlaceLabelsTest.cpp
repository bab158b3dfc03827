// The prison names a place on the floor only near the guard or while the running task has a
// mark there; elsewhere its name stays off the floor.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "GamePlayFixture.h"
#include "content/GamePlayScene.h"
#include "content/PlaceLabels.h"
#include "content/PrisonMap.h"
#include "content/TaskTemplates.h"
#include "gameplay/TMB_GameController.h"
#include "gameplay/TaskScheduler.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/render/WorldShape.h"

namespace {

using content::PlaceLabels;

TEST(PlaceLabelsRule, ANameShowsNearTheGuardOrWhereATaskHasAMark) {
    // A desk 3 wide and 1 deep at the origin.
    const PlaceLabels::Footprint desk{{-1.5f, -0.5f}, {1.5f, 0.5f}};
    struct Case {
        const char* name;
        std::optional<glm::vec2> guard;
        std::vector<glm::vec2> marks;
        bool shown;
    };
    const Case cases[] = {
        {"the guard at the desk", glm::vec2(0, -1), {}, true},
        {"the guard just near enough, off its end",
         glm::vec2(1.5f + PlaceLabels::kNear, 0),
         {},
         true},
        {"the guard across the hall", glm::vec2(10, 6), {}, false},
        {"no guard in play", std::nullopt, {}, false},
        {"a task's zone in front of the desk", glm::vec2(10, 6), {{0, -1.4f}}, true},
        {"a task's mark on the far side of the hall", glm::vec2(10, 6), {{-8, -6}}, false},
        {"marks elsewhere, the guard near", glm::vec2(0, 2), {{-8, -6}, {9, 9}}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceLabels::Shown(desk, c.guard, c.marks), c.shown) << c.name;
}

// In the real day: which places are named with the guard at the busy corners.
class PlaceLabelsTest : public GamePlayTest {
protected:
    // The places' names as the floor shows them now, by place.
    static std::map<std::string, std::string> Named() {
        std::map<std::string, std::string> named;
        for (platform::WorldShape* shape : platform::WorldShape::AllInDrawOrder())
            named[shape->gameObject()->name()] = shape->label();
        return named;
    }
    static bool NameShown(const std::string& place) { return !Named()[place].empty(); }
    void PutGuard(glm::vec3 at) {
        GC().MainPlayer->transform()->SetPosition(at);
        Step();
    }
};

TEST_F(PlaceLabelsTest, TheBusyCornersNameOnlyWhatIsAroundTheGuard) {
    PutGuard(content::map::kIntakeDesk + glm::vec3(0, 0, -1.0f));
    auto named = Named();
    EXPECT_EQ(named["Intake desk"], "Intake desk");
    EXPECT_EQ(named["Waiting area"], "Waiting area");
    EXPECT_EQ(named["Laundry"], "") << "across the hall";
    EXPECT_EQ(named["Parcel table"], "");

    PutGuard(content::map::kSearchRooms[0].centre);
    named = Named();
    EXPECT_EQ(named["Laundry"], "Laundry");
    EXPECT_EQ(named["Intake desk"], "");
    EXPECT_EQ(named["Waiting area"], "");
}

TEST_F(PlaceLabelsTest, TheRoomsASearchSendsTheGuardToAreNamedFromAfar) {
    PutGuard(content::map::kIntakeDesk);
    TaskScheduler& scheduler = *GC().SchedulerInstance;
    platform::GameObject* search = platform::Instantiate(content::SearchTaskTemplate());
    scheduler.CrntRandmTaskRef = search;
    Step();
    auto named = Named();
    for (const content::map::SearchRoom& room : content::map::kSearchRooms)
        EXPECT_EQ(named[room.name], room.name) << "a room to search";
    EXPECT_EQ(named["Parcel table"], "") << "no task there";

    search->SetActive(false);
    Step();
    EXPECT_EQ(Named()["Laundry"], "") << "the search is over";
}

// The task's marks are kept between frames; what a task shows may change under it at any time.
TEST_F(PlaceLabelsTest, MarksAddedRemovedOrSwitchedDuringATaskAreFollowed) {
    PutGuard(content::map::kIntakeDesk);
    platform::GameObject* task = platform::GameObject::Create("Test task");
    platform::GameObject* holder = platform::GameObject::Create("Mark holder", task->transform());
    GC().SchedulerInstance->CrntRandmTaskRef = task;
    Step();
    ASSERT_FALSE(NameShown("Parcel table")) << "the task has no mark there yet";

    // A capsule is a character walking past: it points at nothing.
    platform::GameObject* walker = platform::GameObject::Create("Walker", task->transform());
    walker->transform()->SetPosition(content::map::kParcelTable);
    walker->AddComponent<platform::WorldShape>()->SetKind(platform::ShapeKind::Capsule);
    Step();
    EXPECT_FALSE(NameShown("Parcel table")) << "a character is no mark";
    platform::Object::DestroyImmediate(walker);

    // A shape put on an object the task already had.
    holder->transform()->SetPosition(content::map::kParcelTable);
    platform::WorldShape* mark = holder->AddComponent<platform::WorldShape>();
    Step();
    EXPECT_TRUE(NameShown("Parcel table")) << "a mark added to a known object";

    mark->SetEnabled(false);
    Step();
    EXPECT_FALSE(NameShown("Parcel table")) << "a switched-off mark";
    mark->SetEnabled(true);
    Step();
    EXPECT_TRUE(NameShown("Parcel table")) << "switched on again";

    platform::Object::Destroy(holder);
    Step(2);
    EXPECT_FALSE(NameShown("Parcel table")) << "a destroyed mark is dropped";

    // A new object under the task, made after the marks were last gathered.
    platform::GameObject* late = platform::GameObject::Create("Late mark", task->transform());
    late->transform()->SetPosition(content::map::kSearchRooms[0].centre);
    late->AddComponent<platform::WorldShape>();
    Step();
    EXPECT_TRUE(NameShown(content::map::kSearchRooms[0].name)) << "a mark made mid-task";

    // Another task in its place: the old task's marks go with it.
    GC().SchedulerInstance->CrntRandmTaskRef = platform::GameObject::Create("Other task");
    Step();
    EXPECT_FALSE(NameShown(content::map::kSearchRooms[0].name)) << "the task was replaced";
}

}  // namespace
