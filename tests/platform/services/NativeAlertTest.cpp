#include "platform/services/NativeAlert.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/LogCapture.h"
#include "support/WorldFixture.h"

namespace platform::test {
namespace {

class NativeAlertTest : public WorldTest {
protected:
    // Shows an alert whose answer is written into `answers` as "<title>:<button>".
    void ShowRecorded(const std::string& title, std::vector<std::string> buttons = {"Yes", "No"}) {
        NativeAlert::Show(title, "message of " + title, std::move(buttons), [this, title](int b) {
            answers.push_back(title + ":" + std::to_string(b));
        });
    }

    std::vector<std::string> answers;
};

TEST_F(NativeAlertTest, AlertsWaitInTurnAndStayUntilAnswered) {
    EXPECT_EQ(NativeAlert::Current(), nullptr);
    ShowRecorded("First");
    ShowRecorded("Second");
    Step(120);
    ASSERT_NE(NativeAlert::Current(), nullptr) << "nothing answers an alert by itself";
    EXPECT_EQ(NativeAlert::Current()->title, "First");
    EXPECT_EQ(NativeAlert::Current()->message, "message of First");
    EXPECT_EQ(NativeAlert::Current()->buttons, (std::vector<std::string>{"Yes", "No"}));
    EXPECT_EQ(NativeAlert::Pending(), 2u);

    NativeAlert::Answer(1);
    EXPECT_EQ(answers, (std::vector<std::string>{"First:1"}));
    ASSERT_NE(NativeAlert::Current(), nullptr);
    EXPECT_EQ(NativeAlert::Current()->title, "Second");
    NativeAlert::Answer(0);
    EXPECT_EQ(answers, (std::vector<std::string>{"First:1", "Second:0"}));
    EXPECT_EQ(NativeAlert::Current(), nullptr);
    EXPECT_EQ(NativeAlert::Pending(), 0u);
}

TEST_F(NativeAlertTest, TwoAlertsWithTheSameTextAreToldApart) {
    ShowRecorded("Same");
    ShowRecorded("Same");
    const std::uint64_t first = NativeAlert::Current()->id;
    NativeAlert::Answer(0);
    ASSERT_NE(NativeAlert::Current(), nullptr);
    EXPECT_NE(NativeAlert::Current()->id, first);
}

TEST_F(NativeAlertTest, AHandlerSeesTheNextAlertAndMayQueueAFollowUp) {
    std::string currentInHandler;
    NativeAlert::Show("Quit?", "", {"Quit", "Stay"}, [&](int) {
        currentInHandler = NativeAlert::Current() ? NativeAlert::Current()->title : "none";
        ShowRecorded("Sure?");
    });
    ShowRecorded("Waiting");
    NativeAlert::Answer(0);
    EXPECT_EQ(currentInHandler, "Waiting") << "the answered alert is gone before its handler";
    ASSERT_EQ(NativeAlert::Pending(), 2u);
    EXPECT_EQ(NativeAlert::Current()->title, "Waiting") << "a follow-up queues behind";
    NativeAlert::Answer(0);
    EXPECT_EQ(NativeAlert::Current()->title, "Sure?");
}

TEST_F(NativeAlertTest, AnswersThatFitNoAlertAreLoggedAndIgnored) {
    {
        ScopedLogCapture log;
        NativeAlert::Answer(0);
        EXPECT_EQ(log->Count(LogLevel::Warning), 1);
    }
    ShowRecorded("Save?");
    for (int bad : {-1, 2, 100}) {
        ScopedLogCapture log;
        NativeAlert::Answer(bad);
        EXPECT_EQ(log->Count(LogLevel::Warning), 1) << bad;
        ASSERT_NE(NativeAlert::Current(), nullptr) << bad;
        EXPECT_TRUE(answers.empty()) << bad;
    }
    NativeAlert::Answer(1);
    EXPECT_EQ(answers, (std::vector<std::string>{"Save?:1"}));
}

TEST_F(NativeAlertTest, AnAlertWithoutButtonsGetsAnOkAndAnAlertWithoutHandlerCloses) {
    ScopedLogCapture log;
    NativeAlert::Show("Notice", "Doors lock at nine", {});
    EXPECT_EQ(log->Count(LogLevel::Warning), 1);
    ASSERT_NE(NativeAlert::Current(), nullptr);
    EXPECT_EQ(NativeAlert::Current()->buttons, (std::vector<std::string>{"OK"}));
    NativeAlert::Answer(0);
    EXPECT_EQ(NativeAlert::Current(), nullptr);
}

}  // namespace
}  // namespace platform::test
