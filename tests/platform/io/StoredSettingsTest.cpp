/*
 * Checks StoredSettings, which keeps integers by key in one JSON file below the Storage data path.
 * The fixture gives a test its own folder, and its helpers read and write that file directly, so
 * memory and disk can be compared. Values are held in memory after the first access; Reload drops
 * them, and the next query reads the file again. Damaged files and entries must cost a warning,
 * not a failure.
 */
#include "platform/io/StoredSettings.h"

#include <gtest/gtest.h>

#include <climits>
#include <nlohmann/json.hpp>

#include "platform/core/LogCapture.h"
#include "platform/io/Storage.h"
#include "support/TempFolder.h"

namespace platform {
namespace {

class StoredSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { Storage::SetDataPath(folder_.Path()); }
    void TearDown() override { Storage::SetDataPath({}); }

    // Goes straight to the file and past the values in memory; nullopt means that no file exists.
    std::optional<std::string> FileText() const {
        return Storage::ReadText(folder_ / StoredSettings::kFileName);
    }
    void WriteFile(const std::string& text) const {
        ASSERT_TRUE(Storage::WriteText(folder_ / StoredSettings::kFileName, text));
        // Without this, values already in memory would hide the new text. The file is parsed at
        // the next query, so a log capture opened after WriteFile still sees the warnings.
        StoredSettings::Reload();
    }

    TempFolder folder_;
};

TEST_F(StoredSettingsTest, UnsetKeysGiveTheFallbackAndWriteNothing) {
    EXPECT_FALSE(StoredSettings::HasKey("ConsentGiven"));
    EXPECT_EQ(StoredSettings::GetInt("ConsentGiven"), 0);
    EXPECT_EQ(StoredSettings::GetInt("ConsentGiven", -7), -7);
    // Asking for a missing key must not create the file.
    EXPECT_EQ(FileText(), std::nullopt);
}

TEST_F(StoredSettingsTest, SetGetHasDeleteWithExtremeValues) {
    StoredSettings::SetInt("Low", INT_MIN);
    StoredSettings::SetInt("High", INT_MAX);
    StoredSettings::SetInt("Zero", 0);
    EXPECT_EQ(StoredSettings::GetInt("Low", 5), INT_MIN);
    EXPECT_EQ(StoredSettings::GetInt("High"), INT_MAX);
    EXPECT_TRUE(StoredSettings::HasKey("Zero"));
    EXPECT_EQ(StoredSettings::GetInt("Zero", 5), 0) << "a stored zero is not the fallback";

    StoredSettings::SetInt("High", 3);
    EXPECT_EQ(StoredSettings::GetInt("High"), 3);
    StoredSettings::DeleteKey("High");
    EXPECT_FALSE(StoredSettings::HasKey("High"));
    EXPECT_EQ(StoredSettings::GetInt("High", 9), 9);
    // Deleting an unknown key does nothing and leaves the other keys alone.
    StoredSettings::DeleteKey("NeverSet");
    EXPECT_TRUE(StoredSettings::HasKey("Low"));
}

TEST_F(StoredSettingsTest, EveryChangeIsOnDiskAtOnce) {
    StoredSettings::SetInt("ConsentGiven", 1);
    StoredSettings::SetInt("Coins", -250);
    auto text = FileText();
    ASSERT_TRUE(text);
    // Comparing parsed JSON keeps key order and spacing out of the test.
    EXPECT_EQ(nlohmann::json::parse(*text), (nlohmann::json{{"ConsentGiven", 1}, {"Coins", -250}}));

    // Reloading before the checks makes the values come from disk, so a change held only in memory
    // would be noticed.
    StoredSettings::Reload();
    EXPECT_EQ(StoredSettings::GetInt("Coins"), -250);
    StoredSettings::DeleteKey("Coins");
    StoredSettings::Reload();
    EXPECT_FALSE(StoredSettings::HasKey("Coins"));
    EXPECT_EQ(StoredSettings::GetInt("ConsentGiven"), 1);

    StoredSettings::DeleteAll();
    StoredSettings::Reload();
    EXPECT_FALSE(StoredSettings::HasKey("ConsentGiven"));
    // DeleteAll leaves an empty object, not a missing file. With no file, value_or supplies
    // "null", which parses but differs from {}, so the check fails without an exception.
    EXPECT_EQ(nlohmann::json::parse(FileText().value_or("null")), nlohmann::json::object());
}

TEST_F(StoredSettingsTest, ChangingTheDataFolderSwitchesSettings) {
    StoredSettings::SetInt("Day", 4);
    TempFolder other;
    Storage::SetDataPath(other.Path());
    // No Reload is called here: the new data path alone must make StoredSettings let go of the
    // values from the old folder.
    EXPECT_FALSE(StoredSettings::HasKey("Day"));
    StoredSettings::SetInt("Day", 9);
    Storage::SetDataPath(folder_.Path());
    EXPECT_EQ(StoredSettings::GetInt("Day"), 4);
}

TEST_F(StoredSettingsTest, UnreadableFileCountsAsEmptyAndIsKeptUntilTheNextWrite) {
    // Some of these aren't JSON at all, others are valid JSON whose top level isn't an object.
    // Both kinds count as empty.
    const std::string cases[] = {"not json", "{\"Day\": ", "[1, 2]", "42", "", "null"};
    for (const std::string& text : cases) {
        SCOPED_TRACE("file: " + text);
        WriteFile(text);
        ScopedLogCapture log;
        EXPECT_FALSE(StoredSettings::HasKey("Day"));
        EXPECT_EQ(StoredSettings::GetInt("Day", 2), 2);
        // One warning for two queries: the file is read once and the empty result is kept.
        EXPECT_EQ(log->Count(LogLevel::Warning), 1);
        EXPECT_EQ(FileText(), text);
        StoredSettings::SetInt("Day", 1);
        EXPECT_EQ(nlohmann::json::parse(FileText().value_or("null")), (nlohmann::json{{"Day", 1}}));
    }
}

TEST_F(StoredSettingsTest, AFileNestedPastTheJsonLimitCountsAsEmpty) {
    // The brackets balance and Day holds a good value, so the depth of 100000 arrays is the one
    // reason to reject the file. Day isn't rescued from it.
    WriteFile("{\"Day\": 3, \"Deep\": " + std::string(100000, '[') + std::string(100000, ']') +
              "}");
    ScopedLogCapture log;
    EXPECT_FALSE(StoredSettings::HasKey("Day"));
    EXPECT_TRUE(log->Contains("is not a JSON object; starting with no settings"));
}

// A bad entry costs itself and one warning, not the whole file. 3000000000 is beyond INT_MAX,
// 2147483647, and must be dropped rather than wrapped; "3" and true aren't converted to numbers.
TEST_F(StoredSettingsTest, EntriesThatAreNotIntegersAreSkipped) {
    WriteFile(R"({"Good": 3, "Negative": -2, "Text": "3", "Fraction": 1.5,
                  "TooBig": 3000000000, "TooSmall": -3000000000, "List": [1], "Flag": true})");
    ScopedLogCapture log;
    EXPECT_EQ(StoredSettings::GetInt("Good"), 3);
    EXPECT_EQ(StoredSettings::GetInt("Negative"), -2);
    for (const char* key : {"Text", "Fraction", "TooBig", "TooSmall", "List", "Flag"}) {
        EXPECT_FALSE(StoredSettings::HasKey(key)) << key;
    }
    EXPECT_EQ(log->Count(LogLevel::Warning), 6);
}

TEST_F(StoredSettingsTest, SaveReportsAFileThatCannotBeReplaced) {
    StoredSettings::SetInt("Day", 1);
    ASSERT_TRUE(StoredSettings::Save());
    ASSERT_TRUE(Storage::Delete(StoredSettings::kFileName));
    // Puts a non-empty folder where the settings file belongs, so that no file can take its place.
    // The file has to be deleted first, because CreateDirectory refuses to pass through one.
    ASSERT_TRUE(Storage::CreateDirectory(std::string(StoredSettings::kFileName) + "/blocker"));
    ScopedLogCapture log;
    EXPECT_FALSE(StoredSettings::Save());
    EXPECT_EQ(StoredSettings::GetInt("Day"), 1) << "the value stays usable in memory";
    EXPECT_GE(log->Count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace platform
