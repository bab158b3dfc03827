/*
 * Checks the queue of modal alerts. Show adds an alert at the back, Current exposes the front one,
 * and Answer or Cancel removes it and runs its handler with the chosen button. The fixture's
 * ShowRecorded logs each answer in a shared list, so tests can compare which alert got which
 * button and in what order. Answers that fit no alert or button must change nothing but the log.
 */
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
        // The title is captured by copy, because the handler runs long after this call has
        // returned.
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
    // Two seconds of frames at 60 per second pass without an answer, to show that alerts have no
    // timeout.
    Step(120);
    ASSERT_NE(NativeAlert::Current(), nullptr) << "nothing answers an alert by itself";
    EXPECT_EQ(NativeAlert::Current()->title, "First");
    EXPECT_EQ(NativeAlert::Current()->message, "message of First");
    EXPECT_EQ(NativeAlert::Current()->buttons, (std::vector<std::string>{"Yes", "No"}));
    EXPECT_EQ(NativeAlert::Pending(), 2u);

    // The argument is an index into the front alert's buttons, so 1 means "No".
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
    // Copied before answering, since the alert leaves the queue with the answer.
    const std::uint64_t first = NativeAlert::Current()->id;
    NativeAlert::Answer(0);
    ASSERT_NE(NativeAlert::Current(), nullptr);
    EXPECT_NE(NativeAlert::Current()->id, first);
}

TEST_F(NativeAlertTest, AHandlerSeesTheNextAlertAndMayQueueAFollowUp) {
    std::string currentInHandler;
    NativeAlert::Show("Quit?", "", {"Quit", "Stay"}, [&](int) {
        // Runs inside Answer. "Quit?" is already off the queue, so "Waiting" is at the front, and
        // "Sure?" joins behind it, which makes two pending.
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
        // A capture of its own scope keeps this warning out of the counts below.
        ScopedLogCapture log;
        NativeAlert::Answer(0);
        EXPECT_EQ(log->Count(LogLevel::Warning), 1);
    }
    ShowRecorded("Save?");
    // With two buttons only 0 and 1 are valid, so 2 is the first index past the end. A bad index
    // must leave the alert open, or the player's choice would be lost.
    for (int bad : {-1, 2, 100}) {
        ScopedLogCapture log;
        NativeAlert::Answer(bad);
        EXPECT_EQ(log->Count(LogLevel::Warning), 1) << bad;
        ASSERT_NE(NativeAlert::Current(), nullptr) << bad;
        EXPECT_TRUE(answers.empty()) << bad;
    }
    // The alert still takes a proper answer after the rejected ones, and its handler runs once.
    NativeAlert::Answer(1);
    EXPECT_EQ(answers, (std::vector<std::string>{"Save?:1"}));
}

TEST_F(NativeAlertTest, AnAlertWithoutButtonsGetsAnOkAndAnAlertWithoutHandlerCloses) {
    ScopedLogCapture log;
    // An empty button list would leave an alert that no index could answer, so an "OK" is added
    // with a warning.
    NativeAlert::Show("Notice", "Doors lock at nine", {});
    EXPECT_EQ(log->Count(LogLevel::Warning), 1);
    ASSERT_NE(NativeAlert::Current(), nullptr);
    EXPECT_EQ(NativeAlert::Current()->buttons, (std::vector<std::string>{"OK"}));
    NativeAlert::Answer(0);
    EXPECT_EQ(NativeAlert::Current(), nullptr);
}

TEST_F(NativeAlertTest, TheScreensDialogsRunTheHandlerOfTheButtonChosen) {
    std::vector<std::string> ran;
    auto showPurchase = [&] {
        NativeAlert::ShowAction(
            "Confirm your purchase", "Do you want to buy Bullets for 100 Coins?", "Purchase",
            "Cancel", [&] { ran.push_back("purchase"); }, [&] { ran.push_back("cancel"); });
    };
    showPurchase();
    ASSERT_NE(NativeAlert::Current(), nullptr);
    EXPECT_EQ(NativeAlert::Current()->buttons, (std::vector<std::string>{"Purchase", "Cancel"}));
    // Cancel picks this button, so it has to be the second one for the cancel handler to run.
    EXPECT_EQ(NativeAlert::Current()->CancelButton(), 1);
    NativeAlert::Answer(0);
    showPurchase();
    NativeAlert::Cancel();
    EXPECT_EQ(ran, (std::vector<std::string>{"purchase", "cancel"}));

    NativeAlert::ShowDismiss("Item Purchased", "Bullets Added to Your Inventory !", "Ok",
                             [&] { ran.push_back("ok"); });
    EXPECT_EQ(NativeAlert::Current()->buttons, std::vector<std::string>{"Ok"});
    // With a single button, cancelling counts as pressing it, so the dismiss handler runs.
    NativeAlert::Cancel();
    EXPECT_EQ(ran.back(), "ok");
    // Calling an empty std::function throws, so missing handlers have to be skipped while the
    // dialog still closes.
    NativeAlert::ShowAction("No handlers", "", "Go", "Back", {}, {});
    NativeAlert::Answer(0);
    NativeAlert::ShowDismiss("No handler", "", "Ok");
    NativeAlert::Cancel();
    EXPECT_EQ(NativeAlert::Pending(), 0u) << "dialogs without handlers still close";
}

TEST_F(NativeAlertTest, CancelWithNoAlertIsLoggedAndIgnored) {
    ScopedLogCapture log;
    NativeAlert::Cancel();
    EXPECT_EQ(log->Count(LogLevel::Warning), 1);
}

}  // namespace
}  // namespace platform::test
