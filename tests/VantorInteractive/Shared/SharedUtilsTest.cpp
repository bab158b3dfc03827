/*
 * Checks the static helpers shared by the plugins: their start values, the log functions, the
 * search for error words in server replies, and the save path. The values are static, so the
 * fixture puts them back after each test.
 */
#include <gtest/gtest.h>

#include "VantorInteractive/Shared/SharedUtils.h"
#include "platform/core/LogCapture.h"

namespace VantorInteractive::Shared {
namespace {

class SharedUtilsTest : public ::testing::Test {
protected:
    // Otherwise EnableLogs, switched on by one test, would still be on when another checks the
    // start values.
    void TearDown() override { SharedUtils::ResetToStartValues(); }
};

TEST_F(SharedUtilsTest, StartValues) {
    EXPECT_EQ(SharedUtils::GetProjectId(), -1);
    EXPECT_EQ(SharedUtils::Signature, "");
    EXPECT_FALSE(SharedUtils::EnableLogs);
    EXPECT_FALSE(SharedUtils::TestAds);
    EXPECT_EQ(SharedUtils::Brand, Brands::Quorlane);
    EXPECT_EQ(SharedUtils::Platform, Platforms::Google);
    EXPECT_EQ(SharedUtils::Category, ProjectCategory::Action);
    EXPECT_EQ(SharedUtils::GameOrientation, Orientation::Landscape);
}

// The same six helpers run twice, first with logs off and then on. They differ only in prefix: the
// warning and error variants also write at information level.
TEST_F(SharedUtilsTest, LogHelpersWriteOnlyWhenEnabledWithTheirPrefix) {
    using Helper = void (*)(std::string_view);
    const struct {
        Helper helper;
        const char* prefix;
    } helpers[] = {
        {SharedUtils::ShowMessage_TMB, "Tamber: "},   {SharedUtils::ShowWarning_TMB, "Tamber: "},
        {SharedUtils::ShowError_TMB, "Tamber: "},     {SharedUtils::ShowMessage_AW, "Pursewell: "},
        {SharedUtils::ShowWarning_AW, "Pursewell: "}, {SharedUtils::ShowError_AW, "Pursewell: "}};
    platform::ScopedLogCapture log;
    for (const auto& h : helpers) h.helper("quiet");
    EXPECT_TRUE(log->Lines().empty());

    SharedUtils::EnableLogs = true;
    for (const auto& h : helpers) {
        // Leaves just the current helper's output, so exactly one line is expected.
        log->Clear();
        h.helper("x");
        auto lines = log->Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].text, std::string(h.prefix) + "x");
        EXPECT_EQ(lines[0].level, platform::LogLevel::Info)
            << "every helper writes at information level";
    }
}

// Error words are found anywhere in the reply and in any case, so even a name such as
// "failedstate" counts. The flag of HasError_TMB drops only the word "failed"; "invalid", "sorry"
// and "mismatch" still count.
TEST_F(SharedUtilsTest, ErrorWordTable) {
    const struct {
        const char* reply;
        bool tmb;
        bool tmbIgnoringFailed;
        bool aw;
    } cases[] = {
        {"{\"Data\":[]}", false, false, false},
        {"Request FAILED", true, false, true},
        {"Signature InVaLiD", true, true, true},
        {"sorry, no project", true, true, true},
        {"hash MISMATCH", true, true, true},
        {"{\"Name\":\"failedstate\"}", true, false, true},  // a plain substring test
        {"", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        EXPECT_EQ(SharedUtils::HasError_TMB(c.reply, false), c.tmb);
        EXPECT_EQ(SharedUtils::HasError_TMB(c.reply, true), c.tmbIgnoringFailed);
        EXPECT_EQ(SharedUtils::HasError_AW(c.reply), c.aw);
    }
}

TEST_F(SharedUtilsTest, SavePathIsBesideTheDataFolder) {
    std::string path = SharedUtils::GetSavePath();
    // Only the end of the path is compared, as the folders before it depend on where the test
    // runs.
    EXPECT_NE(path.find("/ProjectSettings/ProjectMeta.asset"), std::string::npos);
}

}  // namespace
}  // namespace VantorInteractive::Shared
