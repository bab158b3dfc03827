// What the store's items do in the real "GamePlay" scene: the overtime button on a running
// countdown, and the riot helmet at the start of a shift.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "VantorInteractive/Tamber/TMB_SaveSystem.h"
#include "content/GamePlayScene.h"
#include "content/ShiftGear.h"
#include "content/StoreCatalogue.h"
#include "gameplay/TMB_GameController.h"
#include "platform/character/Health.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiQuery.h"
#include "support/KitFixture.h"

namespace {

using platform::UiQuery;
using VantorInteractive::Tamber::Generic::GameManager;
using VantorInteractive::Tamber::Generic::GameMode;
using VantorInteractive::Tamber::Generic::InventoryItem;
using VantorInteractive::Tamber::Generic::SaveData;
using VantorInteractive::Tamber::Generic::TMB_SaveSystem;

// Plays shifts in the real gameplay scene with a chosen inventory and checks what each store item
// changes there. An inventory is written to the save before the scene loads, because the helmet is
// taken from it as the shift starts. The tests then work the HUD by clicks and compare three
// places: the controller's state, the save in memory and the save file. Stepping 60 frames lets
// one second of the countdown pass.
class StoreGearTest : public support::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        content::RegisterGamePlayScene();
        // Comes before the next line, which writes through SaveData::Instance.
        GameManager::Instance().InitializeGame();
        SaveData::Instance->PlayTutorial = false;
    }
    // Starts a day holding `items`, the briefing closed.
    void StartShift(std::vector<InventoryItem> items, bool survival = false) {
        // The items go into memory and into the file, so both start from the same count before the
        // scene reads them.
        SaveData::Instance->Inventory = std::move(items);
        TMB_SaveSystem::SaveProgress();
        content::SetGamePlayLaunch({.level = 1, .survival = survival});
        ASSERT_TRUE(platform::World::Instance().LoadSceneNow(content::kGamePlayScene));
        Step();
        ASSERT_TRUE(UiQuery::Click("BriefOkButton"));
        Step();
    }
    static TMB_GameController& GC() { return *TMB_GameController::Current(); }
    // Parses the file into a fresh SaveData, so an item taken from memory but not saved still
    // shows up here.
    static SaveData SavedFile() {
        SaveData saved;
        platform::FromJsonOverwrite(*platform::Storage::ReadText(TMB_SaveSystem::GetSavePath()),
                                    saved);
        return saved;
    }
    // A button that is missing and one that is hidden both count as not shown.
    static bool OvertimeShown() {
        platform::Button* button = UiQuery::FindButton("OvertimeButton");
        return button && button->gameObject()->activeInHierarchy();
    }
    static platform::Health& GuardHealth() {
        // Throws because a googletest ASSERT cannot be used in a function that returns a value.
        auto* health = GC().MainPlayer->GetComponent<platform::Health>();
        if (!health) throw std::logic_error("the guard has no health");
        return *health;
    }
};

TEST_F(StoreGearTest, APassGivesARunningCountdownThirtySecondsAndIsSpent) {
    StartShift({{content::kOvertimePass, 2}});
    EXPECT_FALSE(OvertimeShown()) << "no countdown runs yet";
    // Zero minutes and 12 seconds. With 30 added the clock reads at most 42, so the expected text
    // below needs no carry into minutes.
    GC().EnableTimer(0, 12);  // a task's clock, down in the red
    Step(60);
    ASSERT_TRUE(OvertimeShown());
    platform::Text& label = *UiQuery::FindButton("OvertimeButton")
                                 ->gameObject()
                                 ->GetComponentInChildren<platform::Text>();
    EXPECT_EQ(label.text(), "+30 s (2)");
    // Read after the second of waiting, since the clock has already moved on from 12.
    const int before = GC().LevelTime;
    ASSERT_TRUE(UiQuery::Click("OvertimeButton"));
    // No frame is stepped between the click and these checks, so the click itself must update the
    // time, text and colour.
    EXPECT_EQ(GC().LevelTime, before + 30);
    EXPECT_EQ(GC().Interface.TimerText->text(), TMB_GameController::FormatTime(0, before + 30))
        << "shown at once";
    EXPECT_EQ(GC().Interface.TimerText->color(), glm::vec4(1, 1, 1, 1)) << "out of the red";
    EXPECT_EQ(SaveData::Instance->ItemCount(content::kOvertimePass), 1);
    EXPECT_EQ(SavedFile().ItemCount(content::kOvertimePass), 1) << "spent for good";
    // Unlike the timer text, the count on the button is checked after a frame.
    Step();
    EXPECT_EQ(label.text(), "+30 s (1)");

    GC().StopTimmer();
    Step();
    EXPECT_FALSE(OvertimeShown()) << "gone with the countdown";
}

TEST_F(StoreGearTest, NoOvertimeButtonWithoutPassesOrInSurvival) {
    // Each row has one reason for the button to stay away: a normal day with 0 passes, and a
    // survival day with 3 passes in hand.
    const struct {
        const char* what;
        int passes;
        bool survival;
    } cases[] = {{"no passes", 0, false}, {"survival", 3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<InventoryItem> items;
        // With no passes the inventory has no entry at all, rather than an entry with a count of
        // zero.
        if (c.passes > 0) items.push_back({content::kOvertimePass, c.passes});
        StartShift(items, c.survival);
        // Confirms the launch settings took effect; otherwise the survival row would be testing a
        // normal day.
        ASSERT_EQ(GC().IsSurvivalMode(), c.survival);
        // A full minute, so the countdown is still running after the 60 frames and cannot be what
        // hides the button.
        GC().EnableTimer(1, 0);
        Step(60);
        EXPECT_FALSE(OvertimeShown());
        EXPECT_EQ(SaveData::Instance->ItemCount(content::kOvertimePass), c.passes);
    }
}

TEST_F(StoreGearTest, AHelmetIsPutOnForOneShift) {
    StartShift({{content::kRiotHelmet, 1}});
    // Both values are checked: a raised maximum alone would leave the guard starting the shift
    // hurt.
    EXPECT_FLOAT_EQ(GuardHealth().maxHealth(), content::ShiftGear::kHelmetHealth);
    EXPECT_FLOAT_EQ(GuardHealth().currentHealth(), content::ShiftGear::kHelmetHealth);
    EXPECT_TRUE(platform::GameObject::Find("HelmetNote")) << "the HUD says so";
    EXPECT_EQ(SavedFile().ItemCount(content::kRiotHelmet), 0) << "used up as the shift starts";

    // The next shift has none left.
    platform::SceneManager::LoadScene(content::kGamePlayScene);
    // LoadScene is followed by frames before the new scene is looked at. The inventory is not
    // refilled, so the guard is back at 100 health.
    Step(2);
    EXPECT_FLOAT_EQ(GuardHealth().maxHealth(), 100.0f);
    EXPECT_FALSE(platform::GameObject::Find("HelmetNote"));
}

}  // namespace
