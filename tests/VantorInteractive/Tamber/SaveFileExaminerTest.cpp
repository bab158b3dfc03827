/*
 * Checks the tool that reads a save file and tells what a load would do with it: keep it, reset
 * it, leave it alone or create a new one. Most tests build a valid record, turn it into JSON,
 * damage one part of the text or record, and pass it to Inspect. They then check the verdict, the
 * values read, and the wording Describe makes from the report. Examine adds the cases that depend
 * on the file itself, such as a folder or a file that is too large. The last test makes sure that
 * inspecting a file does not touch the live record.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "VantorInteractive/Tamber/SaveData.h"
#include "VantorInteractive/Tamber/SaveFileExaminer.h"
#include "VantorInteractive/Tamber/TMB_SaveSystem.h"
#include "platform/io/Json.h"
#include "platform/io/Storage.h"
#include "support/TempFolder.h"

namespace VantorInteractive::Tamber::Generic {
namespace {

// Takes the record by value, so the caller's copy keeps its old hash. The hash is made from the
// record as it stands, so values have to be set before this call.
SaveData Stamped(SaveData record) {
    record.hashOfSaveData = TMB_SaveSystem::HashGenerator(TMB_SaveSystem::SaveObjectJSON(record));
    return record;
}

// Builds the same record and hash on each call, which lets tests compare a report with a fresh
// Progress() instead of a stored copy.
SaveData Progress() {
    SaveData record(3, 120, false, {PlayerData(true), PlayerData(false)}, 0, 1);
    record.MusicVolume = 0.3f;
    return Stamped(record);
}

// Changes the first match only. If the text is not found the test fails here, so a change in the
// JSON layout is not mistaken for a fault in the examiner.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "'" << from << "' is not in the text";
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

class SaveFileExaminerTest : public ::testing::Test {
protected:
    // The live record is static and would otherwise carry over into the next test.
    void TearDown() override { SaveData::Instance.reset(); }
    // Written in the indented layout, with a space after each colon; the Replace calls below rely
    // on that spacing. A new fixture is made for each test, so edits never pile up.
    std::string saved_ = platform::ToJson(Progress(), true);
};

TEST_F(SaveFileExaminerTest, ValidFileIsKeptWithItsValues) {
    SaveFileReport report = SaveFileExaminer::Inspect(saved_);
    EXPECT_EQ(report.verdict, SaveFileVerdict::Keep);
    EXPECT_EQ(report.record, Progress());
    EXPECT_EQ(report.expectedHash, Progress().hashOfSaveData);
    EXPECT_TRUE(report.missingMembers.empty());
    std::string text = SaveFileExaminer::Describe(report);
    EXPECT_NE(text.find("  MusicVolume: 0.3\n"), std::string::npos) << text;
    // Progress has two players, made with true and false, which are shown as unlocked and locked
    // in that order.
    EXPECT_NE(text.find("  PlayersData: 2 [unlocked, locked]\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Hash: valid\n"), std::string::npos) << text;
    EXPECT_NE(text.find("On load: keep it\n"), std::string::npos) << text;
}

TEST_F(SaveFileExaminerTest, EditedValueShowsBothHashes) {
    SaveFileReport report =
        SaveFileExaminer::Inspect(Replace(saved_, "\"Coins\": 120", "\"Coins\": 9999"));
    EXPECT_EQ(report.verdict, SaveFileVerdict::ResetModified);
    EXPECT_EQ(report.record.Coins, 9999);
    SaveData edited = Progress();
    edited.Coins = 9999;
    // The expected hash is worked out from the values in the file, here 9999 coins, while the
    // stored one still belongs to 120 coins. The mismatch between them is what gives the reset.
    EXPECT_EQ(report.expectedHash, Stamped(edited).hashOfSaveData);
    EXPECT_EQ(report.record.hashOfSaveData, Progress().hashOfSaveData);

    std::string text = SaveFileExaminer::Describe(report);
    EXPECT_NE(text.find("  Coins: 9999\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Hash: INVALID\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  expected: " + report.expectedHash + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  stored:   " + Progress().hashOfSaveData + "\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("On load: reset the progress and rewrite the file"), std::string::npos)
        << text;
}

TEST_F(SaveFileExaminerTest, MissingMembersAreNamedAndKeepTheBaseValues) {
    SaveData base;
    base.Coins = 55;
    // The text holds only Level, so Level becomes 2 and Coins keeps the 55 from the base record.
    // With no stored hash to match, the verdict is a reset.
    SaveFileReport report = SaveFileExaminer::Inspect(R"({"Level": 2})", base);
    EXPECT_EQ(report.verdict, SaveFileVerdict::ResetModified);
    EXPECT_EQ(report.record.Level, 2);
    EXPECT_EQ(report.record.Coins, 55);
    EXPECT_EQ(report.missingMembers.size(), 10u);
    std::string text = SaveFileExaminer::Describe(report);
    EXPECT_NE(text.find("  hashOfSaveData: \"\"  (not in the file"), std::string::npos) << text;
    // A member that is in the file must not carry the note, so this line is expected to be absent.
    EXPECT_EQ(text.find("  Level: 2  (not in the file"), std::string::npos) << text;
    EXPECT_NE(text.find("  stored:   (none)\n"), std::string::npos) << text;
}

TEST_F(SaveFileExaminerTest, UnreadableFilesSayWhy) {
    const struct {
        const char* text;
        const char* mentions;
    } cases[] = {
        {"{\"Level\": 2,", "parse error"},
        {"", "parse error"},
        {"[]", "the top level"},
        {R"({"PlayersData": [{"isUnlocked": 1}]})", "PlayersData[0].isUnlocked"},
        {R"({"Level": 1.5})", "Level"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SaveFileReport report = SaveFileExaminer::Inspect(c.text);
        EXPECT_EQ(report.verdict, SaveFileVerdict::ResetUnreadable);
        EXPECT_NE(report.problem.find(c.mentions), std::string::npos) << report.problem;
        // The first case has a usable Level of 2 before the text breaks off, yet the record must
        // still equal the defaults: nothing half read is passed on.
        EXPECT_EQ(report.record, SaveData()) << "an unreadable file changes nothing";
        EXPECT_NE(SaveFileExaminer::Describe(report).find("Not readable as a save: "),
                  std::string::npos);
    }
}

TEST_F(SaveFileExaminerTest, AnUnusableSettingIsShownWithWhatTheFileHad) {
    const struct {
        const char* to;
        const char* line;
    } cases[] = {
        {"\"MusicVolume\": \"loud\"",
         "  MusicVolume: 1  (the file has \"loud\", not a volume from 0 to 1; a load uses the "
         "default)\n"},
        {"\"MusicVolume\": {\"level\": 3}", "  MusicVolume: 1  (the file has an object, not"},
        {"\"MusicVolume\": \"0123456789012345678901234567890123456789tail\"",
         "(the file has \"0123456789012345678901234567890123456789...\", not"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        // The hash is not renewed after the edit, yet the file is kept. A bad volume falls back to
        // its default of 1 without costing the player any progress, unlike the edited coins above.
        SaveFileReport report =
            SaveFileExaminer::Inspect(Replace(saved_, "\"MusicVolume\": 0.3", c.to));
        EXPECT_EQ(report.verdict, SaveFileVerdict::Keep);
        // Only the damaged setting may be listed. In the last case the value is cut after 40
        // characters and "..." is added, so the ending "tail" does not appear.
        ASSERT_EQ(report.defaultedSettings.size(), 1u);
        EXPECT_EQ(report.defaultedSettings[0].member, "MusicVolume");
        std::string text = SaveFileExaminer::Describe(report);
        EXPECT_NE(text.find(c.line), std::string::npos) << text;
        EXPECT_NE(text.find("On load: keep it\n"), std::string::npos) << text;
    }
}

TEST_F(SaveFileExaminerTest, ProgressNoPlayMakesIsNamedDespiteAValidHash) {
    SaveData record = Progress();
    record.Coins = -40;
    // Stamped after the coins are changed, so the hash matches and only the impossible value
    // itself can cause the reset.
    SaveFileReport report = SaveFileExaminer::Inspect(platform::ToJson(Stamped(record), true));
    EXPECT_EQ(report.verdict, SaveFileVerdict::ResetModified);
    std::string text = SaveFileExaminer::Describe(report);
    EXPECT_NE(text.find("Hash: valid\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Not a save play makes: Coins -40 is below 0"), std::string::npos) << text;
    EXPECT_NE(text.find("On load: reset the progress"), std::string::npos) << text;
}

TEST_F(SaveFileExaminerTest, FilesThatCannotBeReadAreLeftAsTheyAre) {
    platform::TempFolder folder;
    // The path exists but is not a file, so it must not be taken for a missing save and replaced.
    std::filesystem::create_directory(folder / "folder");
    // 300 * 1024 is 307200 bytes, above the limit of 262144. The content is only spaces, so the
    // verdict has to come from the size and not from a parse error.
    const std::string tooLarge(300 * 1024, ' ');
    ASSERT_TRUE(platform::Storage::WriteText(folder / "large.json", tooLarge));
    const struct {
        const char* name;
        const char* says;
    } cases[] = {
        {"folder", "Cannot be used: it is a folder\n"},
        {"large.json",
         "Cannot be used: it holds 307200 bytes, more than the 262144 a save can "
         "hold\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaveFileReport report = SaveFileExaminer::Examine(folder / c.name);
        EXPECT_EQ(report.verdict, SaveFileVerdict::LeaveUntouched);
        EXPECT_EQ(report.record, SaveData());
        std::string text = SaveFileExaminer::Describe(report);
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
        EXPECT_NE(text.find("On load: leave the file as it is"), std::string::npos) << text;
    }
    // A path with nothing at it gives a different verdict from one that cannot be used: there is
    // nothing to protect, so a new file may be created.
    EXPECT_EQ(SaveFileExaminer::Examine(folder / "none.json").verdict,
              SaveFileVerdict::CreateFresh);
}

TEST_F(SaveFileExaminerTest, MissingFileWouldBeCreated) {
    SaveFileReport report = SaveFileExaminer::Missing();
    EXPECT_EQ(report.verdict, SaveFileVerdict::CreateFresh);
    // Compares the whole text, so a missing file must give this one line, with no values and no
    // hash section.
    EXPECT_EQ(SaveFileExaminer::Describe(report), "On load: create a fresh file (there is none)\n");
}

TEST_F(SaveFileExaminerTest, LeavesTheLiveRecordAlone) {
    // With no live record at all, and with one that differs from the file.
    EXPECT_EQ(SaveFileExaminer::Inspect(saved_).verdict, SaveFileVerdict::Keep);
    SaveData::Instance = std::make_unique<SaveData>();
    SaveData::Instance->Coins = 1;
    // The file has 120 coins and the live record has 1. Reading 120 here and still finding 1 below
    // shows that Inspect works on a record of its own.
    EXPECT_EQ(SaveFileExaminer::Inspect(saved_).record.Coins, 120);
    EXPECT_EQ(SaveData::Instance->Coins, 1);
    EXPECT_EQ(SaveData::Instance->hashOfSaveData, "");
}

}  // namespace
}  // namespace VantorInteractive::Tamber::Generic
