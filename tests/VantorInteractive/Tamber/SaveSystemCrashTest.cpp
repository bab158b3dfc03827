// A save interrupted at any moment must leave a file the next start accepts as it is.
//
// A child process saves in a loop, each save a different state; the parent kills it at a
// random moment and then loads as the next start would. Every load must pass the tamper
// check and give exactly one of the states the child wrote, never an older one than the child
// had already finished.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "VantorInteractive/Tamber/SaveData.h"
#include "VantorInteractive/Tamber/SaveFileExaminer.h"
#include "VantorInteractive/Tamber/TMB_SaveSystem.h"
#include "platform/core/LogCapture.h"
#include "platform/io/Storage.h"
#include "support/TempDataFolder.h"

namespace VantorInteractive::Tamber::Generic {
namespace {

constexpr int kRounds = 300;
// Bounds the test on a slow machine; the rounds done still have to reach kMinimumRounds.
constexpr auto kTimeBudget = std::chrono::seconds(15);
constexpr int kMinimumRounds = 50;
constexpr int kMaxDelayMicroseconds = 3000;

// Save number i: every field derived from i, so a loaded record names the save it came from.
// The player list grows and wraps so the file's length changes from save to save.
SaveData StateFor(std::int32_t i) {
    std::vector<PlayerData> players;
    for (std::int32_t k = 0; k < i % 150; ++k) players.emplace_back((k + i) % 3 == 0);
    SaveData record(1 + i % 10, i, i % 2 == 0, std::move(players), i, i * 7);
    record.MusicVolume = static_cast<float>(i % 100) / 100.0f;
    return record;
}

[[noreturn]] void SaveForever(std::int32_t first, int readyFd) {
    for (std::int32_t i = first;; ++i) {
        *SaveData::Instance = StateFor(i);
        TMB_SaveSystem::SaveProgress();
        if (i == first) {
            char done = 1;
            [[maybe_unused]] ssize_t written = ::write(readyFd, &done, 1);
        }
    }
}

// Starts a saver from save `first` and returns once that save is complete on disk.
pid_t StartSaver(std::int32_t first) {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ready[0]);
        SaveForever(first, ready[1]);
    }
    ::close(ready[1]);
    char done = 0;
    if (pid > 0 && ::read(ready[0], &done, 1) != 1) {
        ADD_FAILURE() << "the saver died before its first save";
    }
    ::close(ready[0]);
    return pid;
}

void Kill(pid_t pid) {
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
}

class SaveSystemCrashTest : public ::testing::Test {
protected:
    void SetUp() override { SaveData::Instance = std::make_unique<SaveData>(); }
    void TearDown() override { SaveData::Instance.reset(); }

    support::TempDataFolder folder_;
};

TEST_F(SaveSystemCrashTest, KilledSaveLeavesTheOldOrTheNewSaveWhole) {
    std::random_device entropy;
    const unsigned seed = entropy();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay(0, kMaxDelayMicroseconds);

    *SaveData::Instance = StateFor(0);
    ASSERT_TRUE(TMB_SaveSystem::SaveProgress());
    std::int32_t finished = 0;  // the newest save known to be complete

    auto deadline = std::chrono::steady_clock::now() + kTimeBudget;
    int rounds = 0;
    for (; rounds < kRounds && std::chrono::steady_clock::now() < deadline; ++rounds) {
        SCOPED_TRACE("round " + std::to_string(rounds));
        pid_t saver = StartSaver(finished + 1);
        ASSERT_GT(saver, 0) << "fork failed";
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        Kill(saver);

        platform::ScopedLogCapture log;
        SaveData::Instance = std::make_unique<SaveData>();
        TMB_SaveSystem::LoadProgress();
        ASSERT_FALSE(log->Contains(TMB_SaveSystem::kModificationWarning));
        std::optional<std::string> text =
            platform::Storage::ReadText(TMB_SaveSystem::GetSavePath());
        ASSERT_TRUE(text);
        ASSERT_EQ(SaveFileExaminer::Inspect(*text).verdict, SaveFileVerdict::Keep);

        std::int32_t loaded = SaveData::Instance->Coins;
        ASSERT_GE(loaded, finished + 1) << "a finished save was lost";
        SaveData expected = StateFor(loaded);
        expected.hashOfSaveData = SaveData::Instance->hashOfSaveData;
        ASSERT_EQ(*SaveData::Instance, expected) << "the fields come from different saves";
        finished = loaded;
    }
    EXPECT_GE(rounds, kMinimumRounds);
}

}  // namespace
}  // namespace VantorInteractive::Tamber::Generic
