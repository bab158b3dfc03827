/*
 * Runs saves and loads against a real file in a temporary data folder and compares three things
 * afterwards: the live record, the text on disk and the captured log. The usual path is to save a
 * known record, change the file's text behind the save system's back, then load into a new live
 * record as a new run would. The tests tell three outcomes apart: progress kept, progress reset
 * with the file rewritten and a warning logged, and a file left untouched while saving is refused.
 * The live record, the kit's log switch and the save file are shared state, so the fixture sets up
 * the record and switch before a test body and clears them after it.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VantorInteractive/Shared/SharedUtils.h"
#include "VantorInteractive/Tamber/SaveData.h"
#include "VantorInteractive/Tamber/SaveFileExaminer.h"
#include "VantorInteractive/Tamber/SaveFileReader.h"
#include "VantorInteractive/Tamber/TMB_SaveSystem.h"
#include "platform/core/LogCapture.h"
#include "platform/io/Json.h"
#include "platform/io/Storage.h"
#include "support/TempDataFolder.h"

namespace VantorInteractive::Tamber::Generic {
namespace {

using Shared::SharedUtils;

// The canonical text of the record made by ProgressRecord(), written out by hand, and its
// SHA-256 taken with `printf '%s' "$text" | sha256sum`.
constexpr const char* kKnownCanonicalText = R"({
    "MusicVolume": 1.0,
    "SFXVolume": 1.0,
    "GraphicsQuality": 2,
    "Level": 4,
    "Coins": 120,
    "PlayTutorial": false,
    "PlayersData": [
        {
            "isUnlocked": true
        },
        {
            "isUnlocked": false
        },
        {
            "isUnlocked": true
        }
    ],
    "VantorAdsCounter": 2,
    "VantorAdsConditionalCounter": 5,
    "hashOfSaveData": ""
})";
// The hashed text shows volumes 1.0 and quality 2 although ProgressRecord() sets 0.3, 0.75 and 0,
// so this digest also fits records whose settings were edited. A change to the progress in
// ProgressRecord() means retaking the text and digest, and updating the copies of the digits
// inside the file cases below.
constexpr const char* kKnownCanonicalHash =
    "2f0e8ac2262fe2ac056fcd4b44827bff397e01008b5c45ff13d0ea14699b92d4";

// The settings differ from their defaults (1, 1 and 2), so a test can tell a kept setting from one
// put back. The hash is left unset; tests that compare whole records fill it in first. The single
// locked player gives text edits one unambiguous place to match.
SaveData ProgressRecord() {
    SaveData record(4, 120, false, {PlayerData(true), PlayerData(false), PlayerData(true)}, 2, 5);
    record.MusicVolume = 0.3f;
    record.SFXVolume = 0.75f;
    record.GraphicsQuality = 0;
    return record;
}

// Changes the first match and no later one. A missing `from` is recorded as a failure, because an
// edit that changed nothing would leave a valid file and the test would be judging the wrong
// input. The check is an EXPECT since gtest's ASSERT macros cannot be used in a function that
// returns a value.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "'" << from << "' is not in the text";
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Helpers here that use ASSERT leave just the helper on failure; the calling test body carries on,
// so a failed save or write can be followed by further failures that stem from it.
class SaveSystemTest : public ::testing::Test {
protected:
    // Logging is switched on because many tests look for the load messages, which are absent when
    // EnableLogs is false.
    void SetUp() override {
        SaveData::Instance = std::make_unique<SaveData>();
        SharedUtils::EnableLogs = true;
    }
    // Puts the switch back as well as dropping the record, since
    // ResetWarningIsWrittenEvenWithKitLogsOff turns logging off and would otherwise affect
    // whichever test runs next.
    void TearDown() override {
        SaveData::Instance.reset();
        SharedUtils::ResetToStartValues();
    }

    // A save of `record` as the game writes it.
    void SaveRecord(const SaveData& record) {
        *SaveData::Instance = record;
        ASSERT_TRUE(TMB_SaveSystem::SaveProgress());
    }
    // A new run: a fresh live record, then the load.
    void LoadAsNewRun() {
        // The old record object is destroyed here, so a reference or pointer taken from
        // SaveData::Instance before this call must not be used after it.
        SaveData::Instance = std::make_unique<SaveData>();
        TMB_SaveSystem::LoadProgress();
    }
    // The placeholder makes a missing file show up as a readable mismatch in a comparison.
    std::string FileText() const {
        return platform::Storage::ReadText(TMB_SaveSystem::GetSavePath()).value_or("<no file>");
    }
    // Bypasses SaveProgress, so no hash is stamped: the file holds exactly the text given, with
    // whatever hash that text carries.
    void WriteFile(const std::string& text) const {
        ASSERT_TRUE(platform::Storage::WriteText(TMB_SaveSystem::GetSavePath(), text));
    }
    // Both parts must occur in the same log line, in either order. That ties a reason to the path
    // it is about, which two separate searches of the log could not do.
    static bool LoggedAt(const platform::ScopedLogCapture& log, platform::LogLevel level,
                         const std::string& part, const std::string& otherPart = "") {
        for (const platform::LogLine& line : log->Lines()) {
            if (line.level == level && line.text.find(part) != std::string::npos &&
                line.text.find(otherPart) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    // A new run that meets a save file it cannot use: it says where the file is and why, plays
    // on a fresh record, and the save after a day won does not land on the file.
    void ExpectLeftUntouchedByARun(const std::string& why) {
        // Checks the log and the live record but not the file itself, since what counts as
        // unchanged differs by case; callers inspect the path afterwards.
        const std::string path = TMB_SaveSystem::GetSavePath();
        platform::ScopedLogCapture log;
        LoadAsNewRun();
        EXPECT_TRUE(LoggedAt(log, platform::LogLevel::Error, path, why))
            << "an error naming the file and '" << why << "'";
        EXPECT_FALSE(Warned(log)) << "not a modified save";
        EXPECT_FALSE(log->Contains("successfully"));
        EXPECT_EQ(*SaveData::Instance, SaveData()) << "the run plays on a fresh record";

        // Moves the record off its starting values, level 1 to 2, so that the refused save has
        // something to lose and the last check can show it was not rolled back.
        SaveData::Instance->RaiseLevel();
        SaveData::Instance->AddCoins(60);
        EXPECT_FALSE(TMB_SaveSystem::SaveProgress());
        EXPECT_TRUE(LoggedAt(log, platform::LogLevel::Error, "Save file not written: " + path));
        EXPECT_EQ(SaveData::Instance->Level, 2) << "the progress stays in memory";
    }
    // Compares the whole line and its level, so another warning, such as one about a defaulted
    // setting, does not count as the reset warning.
    static bool Warned(const platform::ScopedLogCapture& log) {
        for (const platform::LogLine& line : log->Lines()) {
            if (line.level == platform::LogLevel::Warning &&
                line.text == TMB_SaveSystem::kModificationWarning) {
                return true;
            }
        }
        return false;
    }

    // As a fixture member it is built before SetUp and destroyed after TearDown, so the folder
    // outlives the live record in each test.
    support::TempDataFolder folder_;
};

TEST_F(SaveSystemTest, SavePathIsInTheDataFolder) {
    EXPECT_EQ(std::filesystem::path(TMB_SaveSystem::GetSavePath()),
              folder_.Path() / "SavedGame.json");
}

TEST_F(SaveSystemTest, HashOfTheEmptyTextIsTheDigestOfZeroBytes) {
    EXPECT_EQ(TMB_SaveSystem::HashGenerator(""),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST_F(SaveSystemTest, CanonicalTextKeepsProgressAndPutsVolumesAndQualityBack) {
    SaveData record = ProgressRecord();
    // A leftover hash must not reach the canonical text. If it did, the hash would depend on the
    // previous one and a load could not recompute it from the progress alone.
    record.hashOfSaveData = "stale";
    *SaveData::Instance = record;
    EXPECT_EQ(TMB_SaveSystem::SaveObjectJSON(), kKnownCanonicalText);
    EXPECT_EQ(TMB_SaveSystem::HashGenerator(TMB_SaveSystem::SaveObjectJSON()), kKnownCanonicalHash);
}

TEST_F(SaveSystemTest, SaveWritesTheRecordWithItsHashInMemberOrder) {
    SaveRecord(ProgressRecord());
    EXPECT_EQ(SaveData::Instance->hashOfSaveData, kKnownCanonicalHash);

    std::string text = FileText();
    SaveData expected = ProgressRecord();
    expected.hashOfSaveData = kKnownCanonicalHash;
    // The file keeps the player's real settings, unlike the canonical text that is hashed, which
    // is why the two are compared with different expectations.
    EXPECT_EQ(text, platform::ToJson(expected, true));
    // Pins the short form of the number: the float nearest 0.3 is about 0.3000000119 when widened
    // to double, and that must not end up in the file.
    EXPECT_NE(text.find("\"MusicVolume\": 0.3,\n"), std::string::npos) << text;
    const char* order[] = {"MusicVolume",
                           "SFXVolume",
                           "GraphicsQuality",
                           "Level",
                           "Coins",
                           "PlayTutorial",
                           "PlayersData",
                           "VantorAdsCounter",
                           "VantorAdsConditionalCounter",
                           "hashOfSaveData"};
    // Zero works as the start because the opening brace holds position 0, so even the first member
    // must be found beyond it. Searching with both quotes and the colon keeps a name from matching
    // inside a longer one.
    std::size_t last = 0;
    for (const char* member : order) {
        std::size_t at = text.find(std::string("\"") + member + "\":");
        ASSERT_NE(at, std::string::npos) << member;
        EXPECT_GT(at, last) << member << " is out of order";
        last = at;
    }
}

TEST_F(SaveSystemTest, SavedRecordLoadsBackWholeWithoutReset) {
    SaveRecord(ProgressRecord());
    platform::ScopedLogCapture log;
    LoadAsNewRun();
    EXPECT_FALSE(Warned(log));
    SaveData expected = ProgressRecord();
    expected.hashOfSaveData = kKnownCanonicalHash;
    EXPECT_EQ(*SaveData::Instance, expected);
    // Shows that 0.3 written as text reads back as the very same float, so an exact comparison is
    // right here.
    EXPECT_EQ(SaveData::Instance->MusicVolume, 0.3f);
    EXPECT_TRUE(log->Contains("Tamber: Game save file successfully loaded from: " +
                              TMB_SaveSystem::GetSavePath()));
}

TEST_F(SaveSystemTest, EditedCoinsResetRewriteAndWarnBeforeTheLoadedMessage) {
    SaveRecord(ProgressRecord());
    // The stored hash still belongs to 120 coins, so the hash recomputed for 9999 cannot match it.
    WriteFile(Replace(FileText(), "\"Coins\": 120", "\"Coins\": 9999"));

    platform::ScopedLogCapture log;
    LoadAsNewRun();

    EXPECT_EQ(SaveData::Instance->Level, 1);
    EXPECT_EQ(SaveData::Instance->Coins, 0);
    EXPECT_TRUE(SaveData::Instance->PlayersData.empty());
    SaveData onDisk;
    // Reads the file separately from the live record, to show that the reset reached the disk and
    // not just memory.
    ASSERT_TRUE(platform::FromJsonOverwrite(FileText(), onDisk));
    EXPECT_EQ(onDisk.Level, 1);
    EXPECT_EQ(onDisk.Coins, 0);
    EXPECT_EQ(onDisk.MusicVolume, 1.0f) << "a reset puts the volumes back too";
    EXPECT_EQ(SaveFileExaminer::Inspect(FileText()).verdict, SaveFileVerdict::Keep)
        << "the rewritten file must pass the check on the next start";

    // Both searches run over this one vector, because iterators are comparable only within the
    // same container.
    std::vector<platform::LogLine> lines = log->Lines();
    auto warning = std::find_if(lines.begin(), lines.end(), [](const platform::LogLine& l) {
        return l.level == platform::LogLevel::Warning &&
               l.text == TMB_SaveSystem::kModificationWarning;
    });
    auto loaded = std::find_if(lines.begin(), lines.end(), [](const platform::LogLine& l) {
        return l.text ==
               "Tamber: Game save file successfully loaded from: " + TMB_SaveSystem::GetSavePath();
    });
    // Both lines must be found before their order is compared: a missing loaded message would give
    // end(), which lies after the warning and would pass the check.
    ASSERT_NE(warning, lines.end());
    ASSERT_NE(loaded, lines.end());
    EXPECT_LT(warning, loaded);
}

TEST_F(SaveSystemTest, ResetWarningIsWrittenEvenWithKitLogsOff) {
    SaveRecord(ProgressRecord());
    WriteFile(Replace(FileText(), "\"Level\": 4", "\"Level\": 10"));
    // Switched off after the save, for the load alone. The warning has to appear regardless of the
    // switch, while the ordinary loaded message obeys it.
    SharedUtils::EnableLogs = false;
    platform::ScopedLogCapture log;
    LoadAsNewRun();
    EXPECT_TRUE(Warned(log));
    EXPECT_FALSE(log->Contains("Game save file successfully loaded from"));
}

// Covers files that parse but no longer match their hash, files that are not a usable JSON object,
// and values of the wrong type or size. They must end alike: a warning, a fresh record, and a
// rewritten file that passes the check.
TEST_F(SaveSystemTest, FilesThatResetTheProgress) {
    const struct {
        const char* what;
        std::string (*edit)(const std::string& saved);
    } cases[] = {
        {"member hashOfSaveData removed",
         [](const std::string& s) {
             // Removes the member in two cuts, first the comma, name and opening quote, then the
             // digest and closing quote. The text then ends with the counter 5 and the brace,
             // still valid JSON, so the reset is due to the absent hash and not to a syntax error.
             std::string kept = Replace(s, ",\n    \"hashOfSaveData\": \"", "");
             return Replace(kept, std::string(kKnownCanonicalHash) + "\"", "");
         }},
        {"hash altered",
         [](const std::string& s) { return Replace(s, "\"2f0e8ac2", "\"3f0e8ac2"); }},
        {"tutorial flag flipped",
         [](const std::string& s) {
             return Replace(s, "\"PlayTutorial\": false", "\"PlayTutorial\": true");
         }},
        {"a character unlocked",
         [](const std::string& s) {
             return Replace(s, "\"isUnlocked\": false", "\"isUnlocked\": true");
         }},
        {"counter changed",
         [](const std::string& s) {
             return Replace(s, "\"VantorAdsConditionalCounter\": 5",
                            "\"VantorAdsConditionalCounter\": 6");
         }},
        {"not JSON", [](const std::string&) { return std::string("Level=99\n"); }},
        {"torn in the middle", [](const std::string& s) { return s.substr(0, s.size() / 2); }},
        {"empty", [](const std::string&) { return std::string(); }},
        {"an array, not an object", [](const std::string&) { return std::string("[1, 2]"); }},
        {"coins as text",
         [](const std::string& s) { return Replace(s, "\"Coins\": 120", "\"Coins\": \"120\""); }},
        {"coins beyond 32 bits",
         [](const std::string& s) {
             // 4294967416 is 2^32 + 120. Cut down to 32 bits it would become 120 again and match
             // the stored hash, so the load has to notice the overflow rather than wrap it.
             return Replace(s, "\"Coins\": 120", "\"Coins\": 4294967416");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SaveRecord(ProgressRecord());
        WriteFile(c.edit(FileText()));
        platform::ScopedLogCapture log;
        LoadAsNewRun();
        EXPECT_TRUE(Warned(log));
        SaveData fresh;
        // The digest of a fresh record is not written out in these tests, so it is borrowed from
        // the live record; the Inspect check below is what shows that it is right.
        fresh.hashOfSaveData = SaveData::Instance->hashOfSaveData;
        EXPECT_EQ(*SaveData::Instance, fresh);
        EXPECT_EQ(SaveFileExaminer::Inspect(FileText()).verdict, SaveFileVerdict::Keep);
        EXPECT_TRUE(log->Contains("Game save file successfully loaded from"));
    }
}

TEST_F(SaveSystemTest, FilesThatKeepTheProgress) {
    const struct {
        const char* what;
        std::string (*edit)(const std::string& saved);
        SaveData (*expected)();
    } cases[] = {
        {"one line, members reordered",
         [](const std::string&) {
             // The hash is taken over text rebuilt from the parsed values, so line breaks, spacing
             // and member order in the file have no effect on it.
             return std::string(
                 R"({"hashOfSaveData":"2f0e8ac2262fe2ac056fcd4b44827bff397e01008b5c45ff13d0ea14699b92d4",)"
                 R"("PlayersData":[{"isUnlocked":true},{"isUnlocked":false},{"isUnlocked":true}],)"
                 R"("Coins":120,"Level":4,"VantorAdsConditionalCounter":5,"PlayTutorial":false,)"
                 R"("VantorAdsCounter":2,"SFXVolume":0.75,"MusicVolume":0.3,"GraphicsQuality":0})");
         },
         [] { return ProgressRecord(); }},
        {"volumes and graphics quality edited",
         [](const std::string& s) {
             // The settings stay outside the hash, so a player may edit them by hand. The new
             // values are usable ones, including a volume of exactly 0 written without a decimal
             // point, and must be loaded as edited.
             std::string t = Replace(s, "\"MusicVolume\": 0.3", "\"MusicVolume\": 0.5");
             t = Replace(t, "\"SFXVolume\": 0.75", "\"SFXVolume\": 0");
             return Replace(t, "\"GraphicsQuality\": 0", "\"GraphicsQuality\": 5");
         },
         [] {
             SaveData r = ProgressRecord();
             r.MusicVolume = 0.5f;
             r.SFXVolume = 0.0f;
             r.GraphicsQuality = 5;
             return r;
         }},
        {"an unknown member added",
         [](const std::string& s) { return Replace(s, "{\n", "{\n    \"Extra\": [1, 2],\n"); },
         [] { return ProgressRecord(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SaveRecord(ProgressRecord());
        WriteFile(c.edit(FileText()));
        platform::ScopedLogCapture log;
        LoadAsNewRun();
        EXPECT_FALSE(Warned(log));
        SaveData expected = c.expected();
        // One digest serves the whole table because none of the edits touches hashed progress.
        expected.hashOfSaveData = kKnownCanonicalHash;
        EXPECT_EQ(*SaveData::Instance, expected);
    }
}

TEST_F(SaveSystemTest, FewerPlayerEntriesThanCharactersLoadAsSaved) {
    // The game has three characters; the file was saved when it knew two. The missing entry
    // is added by the screens later, not by the load.
    SaveRecord(SaveData(2, 40, false, {PlayerData(true), PlayerData(false)}, 0, 0));
    platform::ScopedLogCapture log;
    LoadAsNewRun();
    EXPECT_FALSE(Warned(log));
    ASSERT_EQ(SaveData::Instance->PlayersData.size(), 2u);
    EXPECT_TRUE(SaveData::Instance->PlayersData[0].isUnlocked);
    EXPECT_FALSE(SaveData::Instance->PlayersData[1].isUnlocked);

    SaveData::Instance->PlayersData.emplace_back(false);
    // Saving again stamps a new hash over three entries; without that, the added player would make
    // the next load reset the progress.
    ASSERT_TRUE(TMB_SaveSystem::SaveProgress());
    LoadAsNewRun();
    EXPECT_FALSE(Warned(log));
    EXPECT_EQ(SaveData::Instance->PlayersData.size(), 3u);
}

TEST_F(SaveSystemTest, MissingFileIsCreatedFromTheCurrentRecord) {
    platform::ScopedLogCapture log;
    // LoadProgress is called directly below, because LoadAsNewRun would swap in a fresh record and
    // lose this value.
    SaveData::Instance->Coins = 7;  // whatever the record holds becomes the file
    TMB_SaveSystem::LoadProgress();
    EXPECT_TRUE(log->Contains("Tamber: Game save file successfully created at: " +
                              TMB_SaveSystem::GetSavePath()));
    EXPECT_FALSE(Warned(log));
    SaveFileReport report = SaveFileExaminer::Inspect(FileText());
    // Keep shows that the file created by a load carries a valid hash, so the next start will not
    // reset it.
    EXPECT_EQ(report.verdict, SaveFileVerdict::Keep);
    EXPECT_EQ(report.record.Coins, 7);
    EXPECT_EQ(SaveData::Instance->Coins, 7);
}

TEST_F(SaveSystemTest, FailedWriteIsLoggedAndKeepsTheRecord) {
    // A folder where the file should be: the replacement cannot land.
    std::filesystem::create_directory(TMB_SaveSystem::GetSavePath());
    platform::ScopedLogCapture log;
    *SaveData::Instance = ProgressRecord();
    EXPECT_FALSE(TMB_SaveSystem::SaveProgress());
    EXPECT_TRUE(
        log->Contains("Save file could not be written to " + TMB_SaveSystem::GetSavePath()));
    EXPECT_GE(log->Count(platform::LogLevel::Error), 1);
    EXPECT_EQ(SaveData::Instance->Coins, 120);
    EXPECT_EQ(SaveData::Instance->Level, 4);

    // Drops the messages of the failed save, so the checks below concern the load alone. That load
    // must neither claim to have created a file nor reset the record.
    log->Clear();
    TMB_SaveSystem::LoadProgress();
    EXPECT_FALSE(log->Contains("successfully created"));
    EXPECT_EQ(SaveData::Instance->Coins, 120);
}

// Each case leaves something at the save's path that cannot be read, and checks afterwards
// that it is still there as it was.
TEST_F(SaveSystemTest, SomethingUnreadableAtTheSavePathIsNeverWrittenOver) {
    namespace fs = std::filesystem;
    // `make` sets up the obstacle, `why` is text the error line must contain besides the path, and
    // `check` confirms that the obstacle survived both the load and the refused save.
    const struct {
        const char* what;
        void (*make)(const fs::path& path);
        const char* why;
        void (*check)(const fs::path& path);
    } cases[] = {
        {"a folder holding a file",
         [](const fs::path& path) {
             fs::create_directory(path);
             // The file inside makes the loss visible: had the folder been cleared away and made
             // anew, it would be gone.
             ASSERT_TRUE(platform::Storage::WriteText(path / "progress.txt", "day 7"));
         },
         "it is a folder",
         [](const fs::path& path) {
             EXPECT_TRUE(fs::is_directory(path));
             EXPECT_EQ(platform::Storage::ReadText(path / "progress.txt"), "day 7");
         }},
        {"a link that leads to itself",
         [](const fs::path& path) { fs::create_symlink(path.filename(), path); }, "symbolic links",
         [](const fs::path& path) {
             std::error_code error;
             // read_symlink reads the link itself without following it. The link's target is its
             // own name, so opening the path can never reach a file.
             EXPECT_EQ(fs::read_symlink(path, error), path.filename()) << error.message();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = TMB_SaveSystem::GetSavePath();
        c.make(path);
        ExpectLeftUntouchedByARun(c.why);
        c.check(path);
        std::error_code ignored;
        // Clears the path for the next case, which needs it free. remove_all deletes a link
        // without following it.
        fs::remove_all(path, ignored);
    }
}

TEST_F(SaveSystemTest, ASaveWithoutReadPermissionIsKeptAndReadOnceItIsReadable) {
    SaveRecord(ProgressRecord());
    const std::string path = TMB_SaveSystem::GetSavePath();
    const std::string saved = FileText();
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    // A process running as root can open a file with mode 0, which would make the setup
    // meaningless. The attempt to open it finds that out, and the mode is put back before
    // skipping.
    const int probe = ::open(path.c_str(), O_RDONLY);
    if (probe >= 0) {
        ::close(probe);
        ::chmod(path.c_str(), 0600);
        GTEST_SKIP() << "this process reads files without read permission (root); the folder "
                        "and link cases cover an unreadable save";
    }
    ExpectLeftUntouchedByARun("Permission denied");
    // Reading must be allowed again before FileText(), which would otherwise return its
    // placeholder instead of the saved text.
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    EXPECT_EQ(FileText(), saved);
    // A successful load in the same process must recover from the earlier refusal, with the
    // progress intact.
    LoadAsNewRun();
    EXPECT_EQ(SaveData::Instance->Level, 4);
    EXPECT_EQ(SaveData::Instance->Coins, 120);
}

TEST_F(SaveSystemTest, ASaveLargerThanAnySaveIsLeftAsItIsWhileOneAtTheLimitLoads) {
    SaveRecord(ProgressRecord());
    // Padding keeps the hash valid: it is over the re-written text, not the file's bytes.
    const std::string saved = FileText();
    // Fills the file to exactly kMaxBytes with newlines, which JSON allows after the value. The
    // saved text must not be longer than the limit, or the unsigned subtraction would wrap to a
    // huge count.
    const std::string atLimit = saved + std::string(SaveFileReader::kMaxBytes - saved.size(), '\n');
    WriteFile(atLimit);
    LoadAsNewRun();
    EXPECT_EQ(SaveData::Instance->Coins, 120);

    // One byte more is the smallest file over the limit, and the error is expected to state that
    // size.
    WriteFile(atLimit + "\n");
    ExpectLeftUntouchedByARun(std::to_string(SaveFileReader::kMaxBytes + 1) + " bytes");
    EXPECT_EQ(FileText(), atLimit + "\n");
}

// The hash is correct in these cases, so what decides is the range of the values: level at least
// 1, coins and counters at least 0, item counts at least 1, and item identifiers present and
// distinct. The cases that do not reset sit on the edges of those ranges.
TEST_F(SaveSystemTest, ValidlyHashedProgressThatNoPlayMakesResets) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    const struct {
        const char* what;
        void (*set)(SaveData& record);
        bool resets;
    } cases[] = {
        {"level 0", [](SaveData& r) { r.Level = 0; }, true},
        {"level -1", [](SaveData& r) { r.Level = -1; }, true},
        {"lowest level", [](SaveData& r) { r.Level = kMin; }, true},
        {"coins -1", [](SaveData& r) { r.Coins = -1; }, true},
        {"lowest coins", [](SaveData& r) { r.Coins = kMin; }, true},
        {"counter -1", [](SaveData& r) { r.VantorAdsCounter = -1; }, true},
        {"conditional counter -1", [](SaveData& r) { r.VantorAdsConditionalCounter = -1; }, true},
        {"an item counted 0",
         [](SaveData& r) {
             r.Inventory = {{"extra_time", 0}};
         },
         true},
        {"an item without identifier",
         [](SaveData& r) {
             r.Inventory = {{"", 2}};
         },
         true},
        {"one item listed twice",
         [](SaveData& r) {
             // Both entries would be valid alone; it is the repeated identifier that makes the
             // load reset.
             r.Inventory = {{"extra_time", 1}, {"extra_time", 2}};
         },
         true},
        {"level 1, no coins", [](SaveData& r) { r.Level = 1, r.Coins = 0; }, false},
        {"the most of an item",
         [](SaveData& r) {
             r.Inventory = {{"extra_time", kMax}, {"riot_helmet", 1}};
         },
         false},
        {"highest level and coins", [](SaveData& r) { r.Level = kMax, r.Coins = kMax; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SaveData record = ProgressRecord();
        c.set(record);
        SaveRecord(record);  // stamped with the hash its values have
        platform::ScopedLogCapture log;
        LoadAsNewRun();
        // For the case with level 1 and no coins the kept and the reset values are the same, so
        // the warning is what tells them apart.
        EXPECT_EQ(Warned(log), c.resets);
        EXPECT_EQ(SaveData::Instance->Level, c.resets ? 1 : record.Level);
        EXPECT_EQ(SaveData::Instance->Coins, c.resets ? 0 : record.Coins);
    }
}

// Saves written before the inventory existed have no "Inventory" member; their hash was taken
// over a canonical text without it.
TEST_F(SaveSystemTest, ASaveFromBeforeTheInventoryLoadsWithItsProgress) {
    // The canonical text doubles as an old save once the digest is filled in. It loads because an
    // empty inventory is left out of the canonical text, so the recomputed hash equals the one
    // taken back then.
    WriteFile(Replace(kKnownCanonicalText, "\"hashOfSaveData\": \"\"",
                      std::string("\"hashOfSaveData\": \"") + kKnownCanonicalHash + "\""));
    platform::ScopedLogCapture log;
    LoadAsNewRun();
    EXPECT_FALSE(Warned(log));
    EXPECT_EQ(SaveData::Instance->Level, 4);
    EXPECT_EQ(SaveData::Instance->Coins, 120);
    EXPECT_TRUE(SaveData::Instance->Inventory.empty());
}

TEST_F(SaveSystemTest, HeldItemsAreHashedWithTheProgress) {
    SaveData record = ProgressRecord();
    record.AddItem("extra_time", 2);
    SaveRecord(record);
    EXPECT_NE(TMB_SaveSystem::SaveObjectJSON().find("\"Identifier\": \"extra_time\""),
              std::string::npos);
    const std::string saved = FileText();

    LoadAsNewRun();
    EXPECT_EQ(SaveData::Instance->ItemCount("extra_time"), 2) << "items load back";
    // The copy keeps the hash taken while two items were held, so clearing the list produces a
    // file whose hash no longer fits.
    SaveData emptied = *SaveData::Instance;
    emptied.Inventory.clear();

    const struct {
        const char* what;
        std::string edited;
    } tampered[] = {
        {"count raised", Replace(saved, "\"Count\": 2", "\"Count\": 9")},
        {"item renamed", Replace(saved, "\"extra_time\"", "\"riot_helmet\"")},
        {"inventory emptied", platform::ToJson(emptied, true)},
    };
    for (const auto& c : tampered) {
        SCOPED_TRACE(c.what);
        WriteFile(c.edited);
        platform::ScopedLogCapture log;
        LoadAsNewRun();
        EXPECT_TRUE(Warned(log));
        EXPECT_EQ(SaveData::Instance->ItemCount("extra_time"), 0);
        // Coins show that the whole progress was reset. In the renamed case the count of
        // extra_time would be 0 even without a reset.
        EXPECT_EQ(SaveData::Instance->Coins, 0);
    }
}

TEST_F(SaveSystemTest, UsingTheLastItemLeavesTheCanonicalTextOfASaveWithoutItems) {
    SaveData record = ProgressRecord();
    record.AddItem("extra_time");
    *SaveData::Instance = record;
    const std::string holding = TMB_SaveSystem::SaveObjectJSON();
    // Using the last item has to remove its entry, not leave it with a count of 0. A zero entry
    // would change the canonical text, and a load treats it as impossible progress and resets.
    EXPECT_TRUE(SaveData::Instance->UseItem("extra_time"));
    EXPECT_FALSE(SaveData::Instance->UseItem("extra_time")) << "none left";
    EXPECT_NE(holding, TMB_SaveSystem::SaveObjectJSON());
    EXPECT_EQ(TMB_SaveSystem::SaveObjectJSON(), kKnownCanonicalText);
}

TEST_F(SaveSystemTest, AnUnusableSettingFallsBackToItsDefaultAndKeepsTheProgress) {
    // Covers wrong types, null, fractions and values out of range. A volume of 1e39 is beyond the
    // largest float, about 3.4e38. A quality of 4294967296 is 2^32, which cut to 32 bits would be
    // 0, the value already saved, so expecting 2 shows that it was rejected and not wrapped.
    const struct {
        const char* from;
        const char* to;
        void (*expect)(SaveData& record);  // the setting as the load leaves it
    } cases[] = {
        {"\"MusicVolume\": 0.3", "\"MusicVolume\": \"loud\"",
         [](SaveData& r) { r.MusicVolume = 1; }},
        {"\"MusicVolume\": 0.3", "\"MusicVolume\": null", [](SaveData& r) { r.MusicVolume = 1; }},
        {"\"MusicVolume\": 0.3", "\"MusicVolume\": 1e39", [](SaveData& r) { r.MusicVolume = 1; }},
        {"\"MusicVolume\": 0.3", "\"MusicVolume\": -5", [](SaveData& r) { r.MusicVolume = 1; }},
        {"\"MusicVolume\": 0.3", "\"MusicVolume\": [0.3]", [](SaveData& r) { r.MusicVolume = 1; }},
        {"\"SFXVolume\": 0.75", "\"SFXVolume\": 1e30", [](SaveData& r) { r.SFXVolume = 1; }},
        {"\"SFXVolume\": 0.75", "\"SFXVolume\": 1.5", [](SaveData& r) { r.SFXVolume = 1; }},
        {"\"SFXVolume\": 0.75", "\"SFXVolume\": true", [](SaveData& r) { r.SFXVolume = 1; }},
        {"\"GraphicsQuality\": 0", "\"GraphicsQuality\": 2.5",
         [](SaveData& r) { r.GraphicsQuality = 2; }},
        {"\"GraphicsQuality\": 0", "\"GraphicsQuality\": \"high\"",
         [](SaveData& r) { r.GraphicsQuality = 2; }},
        {"\"GraphicsQuality\": 0", "\"GraphicsQuality\": -1",
         [](SaveData& r) { r.GraphicsQuality = 2; }},
        {"\"GraphicsQuality\": 0", "\"GraphicsQuality\": 4294967296",
         [](SaveData& r) { r.GraphicsQuality = 2; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        SaveRecord(ProgressRecord());
        WriteFile(Replace(FileText(), c.from, c.to));
        platform::ScopedLogCapture log;
        LoadAsNewRun();
        EXPECT_FALSE(Warned(log));
        // Starts from the full saved record and changes the one setting, so the comparison also
        // shows that the other settings and the progress were kept.
        SaveData expected = ProgressRecord();
        expected.hashOfSaveData = kKnownCanonicalHash;
        c.expect(expected);
        EXPECT_EQ(*SaveData::Instance, expected);
        // Takes the name between the first two quotes. For "MusicVolume" the closing quote is at
        // index 12, so 11 characters are copied from index 1.
        const std::string member = std::string(c.to).substr(1, std::string(c.to).find('"', 1) - 1);
        EXPECT_TRUE(LoggedAt(log, platform::LogLevel::Warning, "Save file setting " + member));
        EXPECT_TRUE(log->Contains("Game save file successfully loaded from"));
    }
}

// JSON has no way to write NaN or infinity, so a setting like that must be replaced before the
// file is written. The save still succeeds, but logs a warning.
TEST_F(SaveSystemTest, ASettingTheGameCannotUseIsSavedAsItsDefaultSoTheFileReadsBack) {
    const struct {
        const char* what;
        void (*set)(SaveData& record);
        void (*expect)(SaveData& record);  // the setting as saved
    } cases[] = {
        {"music NaN", [](SaveData& r) { r.MusicVolume = std::nanf(""); },
         [](SaveData& r) { r.MusicVolume = 1; }},
        {"effects infinite", [](SaveData& r) { r.SFXVolume = INFINITY; },
         [](SaveData& r) { r.SFXVolume = 1; }},
        {"music minus infinite", [](SaveData& r) { r.MusicVolume = -INFINITY; },
         [](SaveData& r) { r.MusicVolume = 1; }},
        {"effects beyond full", [](SaveData& r) { r.SFXVolume = 1e30f; },
         [](SaveData& r) { r.SFXVolume = 1; }},
        {"quality negative", [](SaveData& r) { r.GraphicsQuality = -3; },
         [](SaveData& r) { r.GraphicsQuality = 2; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        *SaveData::Instance = ProgressRecord();
        c.set(*SaveData::Instance);
        platform::ScopedLogCapture log;
        ASSERT_TRUE(TMB_SaveSystem::SaveProgress());
        EXPECT_TRUE(LoggedAt(log, platform::LogLevel::Warning, "Save file setting "));

        SaveFileReport report = SaveFileExaminer::Inspect(FileText());
        EXPECT_EQ(report.verdict, SaveFileVerdict::Keep);
        // An empty list means the examiner had nothing to replace, so the next load will not warn
        // about the same setting again.
        EXPECT_TRUE(report.defaultedSettings.empty()) << "the file holds the default itself";
        SaveData expected = ProgressRecord();
        c.expect(expected);
        expected.hashOfSaveData = kKnownCanonicalHash;
        EXPECT_EQ(report.record, expected);
        // The live record must be corrected too. A NaN left in memory would fail this comparison,
        // since NaN is not equal to itself.
        EXPECT_EQ(*SaveData::Instance, expected) << "memory and file agree";
    }
}

TEST_F(SaveSystemTest, DeleteProgressRemovesTheFileAndIsHarmlessWithoutOne) {
    SaveRecord(ProgressRecord());
    TMB_SaveSystem::DeleteProgress();
    EXPECT_FALSE(platform::Storage::Exists(TMB_SaveSystem::GetSavePath()));
    // The second call finds no file; it must return normally and not create one.
    TMB_SaveSystem::DeleteProgress();
    EXPECT_FALSE(platform::Storage::Exists(TMB_SaveSystem::GetSavePath()));
}

}  // namespace
}  // namespace VantorInteractive::Tamber::Generic
