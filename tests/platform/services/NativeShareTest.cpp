/*
 * Checks the queue of share sheets and what reaches the clipboard. Share adds a sheet, and Copy or
 * Cancel answers the front one and reports the result to its handler. Copy writes to an installed
 * clipboard function, or to the text returned by Copied when none is set. ShareRecorded collects
 * the results in the fixture, so the tests can match each one to its sheet.
 */
#include "platform/services/NativeShare.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/LogCapture.h"
#include "support/WorldFixture.h"

namespace platform::test {
namespace {

class NativeShareTest : public WorldTest {
protected:
    // Shares `text` and records the result as "<text>:<result>".
    void ShareRecorded(const std::string& text, const std::string& url = "https://example.com/g") {
        // The text is captured by copy, since the sheet may be answered long after this call.
        NativeShare::Share(text, url, [this, text](ShareResult result) {
            results.push_back(text + ":" + std::string(ToString(result)));
        });
    }

    std::vector<std::string> results;
};

TEST_F(NativeShareTest, SheetsWaitInTurnAndCopyPutsTextAndAddressOnTheClipboard) {
    ShareRecorded("Cellblock Shift\n Get this game now , It is awesome !");
    ShareRecorded("Second");
    Step(120);
    ASSERT_NE(NativeShare::Current(), nullptr) << "nothing answers a sheet by itself";
    EXPECT_EQ(NativeShare::Pending(), 2u);
    EXPECT_EQ(NativeShare::Current()->url, "https://example.com/g");
    EXPECT_TRUE(NativeShare::Copied().empty()) << "the clipboard waits for the player's choice";

    // The text and the address are joined by a line break; the break already inside the text is
    // kept.
    NativeShare::Copy();
    EXPECT_EQ(NativeShare::Copied(),
              "Cellblock Shift\n Get this game now , It is awesome !\nhttps://example.com/g");
    EXPECT_EQ(results, std::vector<std::string>{
                           "Cellblock Shift\n Get this game now , It is awesome !:Completed"});
    ASSERT_NE(NativeShare::Current(), nullptr);
    EXPECT_EQ(NativeShare::Current()->text, "Second");

    // Answers the second sheet, which moved to the front once the first was copied.
    NativeShare::Cancel();
    EXPECT_EQ(results.back(), "Second:Cancelled");
    EXPECT_EQ(NativeShare::Current(), nullptr);
    EXPECT_EQ(NativeShare::Copied(),
              "Cellblock Shift\n Get this game now , It is awesome !\nhttps://example.com/g")
        << "cancelling leaves the clipboard alone";
}

TEST_F(NativeShareTest, TheWindowsClipboardGetsTheTextAndARefusalReportsUnknown) {
    std::vector<std::string> taken;
    bool accept = true;
    // The function's return value says whether the clipboard took the text; flipping `accept`
    // later turns the same function into one that refuses.
    NativeShare::SetClipboard([&](const std::string& text) {
        taken.push_back(text);
        return accept;
    });
    ShareRecorded("Play");
    NativeShare::Copy();
    EXPECT_EQ(taken, std::vector<std::string>{"Play\nhttps://example.com/g"});
    EXPECT_TRUE(NativeShare::Copied().empty()) << "the window's clipboard took it, not ours";

    accept = false;
    ShareRecorded("Again");
    ScopedLogCapture log;
    NativeShare::Copy();
    // A refusal is reported as Unknown rather than Completed or Cancelled, because the player did
    // choose to copy but the text went nowhere.
    EXPECT_EQ(results.back(), "Again:Unknown");
    EXPECT_EQ(log->Count(LogLevel::Warning), 1);
    EXPECT_EQ(NativeShare::Current(), nullptr) << "the sheet closes either way";
}

TEST_F(NativeShareTest, AnswersWithNoSheetAreLoggedAndAHandlerMayShareAgain) {
    {
        ScopedLogCapture log;
        // With no sheet open, Copy and Cancel each log one warning, and neither touches the
        // clipboard.
        NativeShare::Copy();
        NativeShare::Cancel();
        EXPECT_EQ(log->Count(LogLevel::Warning), 2);
    }
    EXPECT_TRUE(NativeShare::Copied().empty());

    // The queue is empty while the handler runs, so the sheet it adds becomes the current one
    // instead of being closed with the first.
    NativeShare::Share("First", "https://a.example", [this](ShareResult) {
        EXPECT_EQ(NativeShare::Current(), nullptr) << "answered before its handler runs";
        ShareRecorded("Follow-up");
    });
    NativeShare::Copy();
    ASSERT_NE(NativeShare::Current(), nullptr);
    EXPECT_EQ(NativeShare::Current()->text, "Follow-up");
}

TEST_F(NativeShareTest, TheClipboardTextLeavesOutAnEmptyPart) {
    struct Case {
        const char* text;
        const char* url;
        const char* expected;
    };
    // The line break belongs only between two non-empty parts; with one missing there must be no
    // stray break at either end.
    for (Case c : {Case{"Text", "", "Text"}, Case{"", "https://x.example", "https://x.example"},
                   Case{"A", "https://x.example", "A\nhttps://x.example"}}) {
        ShareSheet sheet{1, c.text, c.url};
        EXPECT_EQ(sheet.ClipboardText(), c.expected) << c.text << "|" << c.url;
    }
}

}  // namespace
}  // namespace platform::test
