// Whole days of the real "GamePlay" scene played by the bot on the virtual clock, through the
// controls a player uses: won at each stage of the schedule, every task type let run out of
// time by an idle guard, and a guard who will not fight beaten by a riot.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "VantorInteractive/Tamber/GameManager.h"
#include "VantorInteractive/Tamber/SaveData.h"
#include "VantorInteractive/Tamber/SaveFileExaminer.h"
#include "VantorInteractive/Tamber/TMB_SaveSystem.h"
#include "content/GamePlayScene.h"
#include "content/TaskTemplates.h"
#include "gameplay/TMB_GameController.h"
#include "gameplay/TaskScheduler.h"
#include "platform/character/Health.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "support/KitFixture.h"

namespace {

using content::Autoplay;
using VantorInteractive::Tamber::Generic::GameManager;
using VantorInteractive::Tamber::Generic::PlayerData;
using VantorInteractive::Tamber::Generic::SaveData;
using VantorInteractive::Tamber::Generic::SaveFileExaminer;
using VantorInteractive::Tamber::Generic::SaveFileReport;
using VantorInteractive::Tamber::Generic::SaveFileVerdict;
using VantorInteractive::Tamber::Generic::TMB_SaveSystem;

const std::set<std::string> kRandomTasks = {"AttendanceTask", "ReceivePrisonerTask", "ParcelTask",
                                            "SearchPrisonerTask", "StopRiotTask"};

// What a day looked like in the log: the tasks in the order they were placed, each with its
// end, and the bot's summary.
struct Day {
    std::vector<std::string> placed;
    std::vector<std::string> ends;  // "completed" / "failed", one per random task that ended
    std::string summary;

    std::vector<std::string> RandomTasks() const {
        std::vector<std::string> tasks;
        for (const std::string& t : placed)
            if (kRandomTasks.count(t)) tasks.push_back(t);
        return tasks;
    }
    bool Won() const { return summary.find("day won") != std::string::npos; }
    bool Lost() const { return summary.find("day lost") != std::string::npos; }
};

class DayBotTest : public support::KitTest {
protected:
    void TearDown() override {
        content::SetGamePlayLaunch({});
        KitTest::TearDown();
    }

    // Opens the day as `cellblock --autoplay=MODE --level N --seed S` does, in a fresh world,
    // session and data folder, as a new run of the program would.
    void Open(int level, Autoplay mode, std::uint32_t seed) {
        if (opened_) {
            KitTest::TearDown();
            KitTest::SetUp();
        }
        opened_ = true;
        platform::Input::Reset();
        platform::Random::InitState(seed);
        content::SetGamePlayLaunch({level, false, mode});
        content::RegisterGamePlayScene();
        ASSERT_TRUE(platform::World::Instance().LoadSceneNow(content::kGamePlayScene));
    }

    // A save file left by an earlier run, before this run's session exists.
    static void WriteSave(std::int32_t level, std::int32_t coins) {
        SaveData::Instance = std::make_unique<SaveData>(
            level, coins, false,
            std::vector<PlayerData>{PlayerData(true), PlayerData(false), PlayerData(false)}, 0, 0);
        ASSERT_TRUE(TMB_SaveSystem::SaveProgress());
        SaveData::Instance.reset();
    }

    // Steps until the bot has summed up the day, at most `seconds` of game time.
    Day PlayOut(float seconds = 900.0f) {
        Day day;
        for (int frame = 0; frame < static_cast<int>(seconds * 60) && day.summary.empty();
             ++frame) {
            Step();
            Read(day);
        }
        return day;
    }

    void Read(Day& day) {
        for (const platform::LogLine& line : log_->Lines()) {
            const std::string& text = line.text;
            if (text.rfind("Task placed: ", 0) == 0) day.placed.push_back(text.substr(13));
            if (text == "Task Completed") day.ends.push_back("completed");
            if (text == "Task Failed") day.ends.push_back("failed");
            if (text.rfind("Bot summary: ", 0) == 0) day.summary = text;
        }
        log_->Clear();
    }

    static TMB_GameController& GC() { return *TMB_GameController::Current(); }

    platform::ScopedLogCapture log_;
    bool opened_ = false;
};

TEST_F(DayBotTest, WinsADayAtEachStageOfTheSchedule) {
    struct Case {
        int level;
        std::uint32_t seed;
        std::size_t fewest, most;  // random tasks in the day
    };
    const Case cases[] = {{1, 1, 1, 1}, {1, 4, 1, 1}, {3, 2, 2, 2}, {3, 4, 2, 2},
                          {6, 1, 2, 5}, {6, 2, 2, 5}, {6, 3, 2, 5}};
    std::set<std::string> seen;
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", seed " + std::to_string(c.seed));
        Open(c.level, Autoplay::Play, c.seed);
        Day day = PlayOut();
        EXPECT_TRUE(day.Won()) << day.summary;
        Step(90);  // the coins come up a second after the result card
        EXPECT_TRUE(GC().Interface.RewardsPanel->activeInHierarchy()) << "the day's coins shown";
        const auto tasks = day.RandomTasks();
        EXPECT_GE(tasks.size(), c.fewest);
        EXPECT_LE(tasks.size(), c.most);
        EXPECT_EQ(day.ends, std::vector<std::string>(tasks.size(), "completed"));
        EXPECT_EQ(day.placed.front(), "SignInTask");
        EXPECT_EQ(day.placed.back(), "SignOutTask");
        EXPECT_NE(day.summary.find("DayProgress 100"), std::string::npos) << day.summary;
        EXPECT_NE(day.summary.find("saved level " + std::to_string(c.level + 1)), std::string::npos)
            << day.summary;
        seen.insert(tasks.begin(), tasks.end());
    }
    EXPECT_EQ(seen, kRandomTasks) << "every task type is played at least once";
}

// `--level 1` on a save at day 7: the day played is day 1, the days unlocked since stay
// unlocked, and the coins change only by the day's reward.
TEST_F(DayBotTest, AnEarlierDayChosenForTheRunKeepsTheSavedProgress) {
    WriteSave(7, 500);
    Open(1, Autoplay::Play, 1);
    EXPECT_TRUE(
        log_->Contains("Game save file successfully loaded from: " + TMB_SaveSystem::GetSavePath()))
        << "the save is loaded into the session's record";
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 1);
    Day day = PlayOut();
    ASSERT_TRUE(day.Won()) << day.summary;

    SaveFileReport onDisk = SaveFileExaminer::Examine(TMB_SaveSystem::GetSavePath());
    ASSERT_EQ(onDisk.verdict, SaveFileVerdict::Keep);
    EXPECT_GE(onDisk.record.Level, 7);
    const int reward = GC().Rewardamount;
    EXPECT_TRUE(reward == 50 || reward == 70 || reward == 90) << "day 1's table: " << reward;
    EXPECT_EQ(onDisk.record.Coins, 500 + reward);
}

// Parcels and new prisoners lose the day when their time runs out; a count, a search or a
// riot left alone fails and the day goes on.
TEST_F(DayBotTest, AnIdleGuardLetsEachTaskRunOutByItsOwnRule) {
    const std::set<std::string> losesTheDay = {"ParcelTask", "ReceivePrisonerTask"};
    std::set<std::string> seen;
    for (std::uint32_t seed : {1u, 2u, 3u, 5u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Open(6, Autoplay::Idle, seed);
        Day day = PlayOut();
        const auto tasks = day.RandomTasks();
        ASSERT_FALSE(tasks.empty());
        for (std::size_t i = 0; i < tasks.size(); ++i) {
            seen.insert(tasks[i]);
            if (losesTheDay.count(tasks[i])) {
                EXPECT_EQ(i + 1, tasks.size()) << tasks[i] << " must end the day";
                EXPECT_EQ(day.ends.size(), i) << tasks[i] << " is not failed, it loses";
                EXPECT_TRUE(day.Lost()) << day.summary;
                EXPECT_NE(day.summary.find("reason 0 (a task ran out of time)"), std::string::npos)
                    << day.summary;
            } else {
                ASSERT_GT(day.ends.size(), i) << tasks[i] << " ended";
                EXPECT_EQ(day.ends[i], "failed") << tasks[i];
                EXPECT_GT(day.placed.size(), i + 2) << "the day goes on after " << tasks[i];
            }
        }
    }
    EXPECT_EQ(seen, kRandomTasks) << "every task type is left to run out at least once";
}

TEST_F(DayBotTest, AGuardWhoDoesNotFightBackIsBeatenByTheRiot) {
    Open(1, Autoplay::Passive, 7);
    GC().SchedulerInstance->RandomTasksList = {content::RiotTaskTemplate()};
    Day day = PlayOut(300.0f);
    EXPECT_EQ(day.RandomTasks(), std::vector<std::string>{"StopRiotTask"});
    EXPECT_TRUE(day.Lost()) << day.summary;
    EXPECT_NE(day.summary.find("the guard was knocked out"), std::string::npos) << day.summary;
    auto* health = GC().MainPlayer->GetComponent<platform::Health>();
    ASSERT_NE(health, nullptr);
    EXPECT_TRUE(health->isDead());
    EXPECT_TRUE(GC().Interface.LevelFailed->activeInHierarchy());
    EXPECT_TRUE(day.ends.empty()) << "the riot is not judged: the day is lost first";
}

}  // namespace
