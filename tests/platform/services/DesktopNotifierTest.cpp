/*
 * Checks how a reminder becomes a desktop notification on Linux: first through gdbus, then through
 * notify-send when gdbus is not installed. The fixture's recorder stands in for starting
 * processes, so the tests set which programs exist and what exit code they give, call Post, and
 * read back the argument lists.
 */
#include "platform/services/DesktopNotifier.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/LogCapture.h"
#include "support/SpawnRecorder.h"
#include "support/WorldFixture.h"

namespace platform::test {
namespace {

class DesktopNotifierTest : public WorldTest {
protected:
    support::SpawnRecorder spawned;
    // The texts are awkward on purpose: a leading dash, double quotes, a line break and a
    // backslash, each of which needs care in one of the two command lines.
    LocalNotification reminder{"notification-default", "-Cellblock \"Shift\"",
                               "Roll call\nat 9 \\ sharp", 86400.0, true};
};

TEST_F(DesktopNotifierTest, TextsGoToGdbusAsQuotedGVariantStrings) {
    struct Case {
        const char* text;
        const char* literal;
    };
    // Quotes, backslashes and control characters are escaped, while UTF-8 bytes pass through
    // unchanged. The last case looks like GVariant syntax but must stay plain text inside the
    // quotes.
    for (Case c :
         {Case{"", "\"\""}, Case{"plain", "\"plain\""}, Case{"say \"hi\"", "\"say \\\"hi\\\"\""},
          Case{"a\\b", "\"a\\\\b\""}, Case{"two\nlines\ttab", "\"two\\nlines\\ttab\""},
          Case{"bell\x07", "\"bell\\u0007\""}, Case{"caf\xc3\xa9", "\"caf\xc3\xa9\""},
          Case{"'single' @as []", "\"'single' @as []\""}})
        EXPECT_EQ(DesktopNotifier::GVariantString(c.text), c.literal) << c.text;

    EXPECT_EQ(DesktopNotifier::GdbusArguments(reminder, "Cellblock Shift"),
              (std::vector<std::string>{
                  "gdbus", "call", "--session", "--dest", "org.freedesktop.Notifications",
                  "--object-path", "/org/freedesktop/Notifications", "--method",
                  "org.freedesktop.Notifications.Notify", "\"Cellblock Shift\"", "uint32 0", "\"\"",
                  "\"-Cellblock \\\"Shift\\\"\"", "\"Roll call\\nat 9 \\\\ sharp\"", "@as []",
                  "@a{sv} {}", "int32 -1"}));
}

TEST_F(DesktopNotifierTest, PostingTriesGdbusThenNotifySendAndSaysWhenNeitherIsThere) {
    EXPECT_TRUE(DesktopNotifier::Post(reminder, "Cellblock Shift"));
    ASSERT_EQ(spawned.calls.size(), 1u);
    EXPECT_EQ(spawned.calls[0].arguments[0], "gdbus");
    // Post has to wait for the exit, since the exit code tells whether gdbus delivered the
    // message.
    EXPECT_EQ(spawned.calls[0].wait, ProcessWait::UntilExit);

    spawned.calls.clear();
    spawned.notInstalled = {"gdbus"};
    EXPECT_TRUE(DesktopNotifier::Post(reminder, "Cellblock Shift"));
    // The attempt at the missing gdbus is recorded too, so notify-send is the second call.
    ASSERT_EQ(spawned.calls.size(), 2u);
    // The bare double dash ends the options; without it the title's leading dash would be parsed
    // as one. Here the texts go unescaped, as notify-send does not parse GVariant.
    EXPECT_EQ(spawned.calls[1].arguments,
              (std::vector<std::string>{"notify-send", "--app-name=Cellblock Shift", "--",
                                        "-Cellblock \"Shift\"", "Roll call\nat 9 \\ sharp"}));

    spawned.notInstalled = {"gdbus", "notify-send"};
    ScopedLogCapture log;
    EXPECT_FALSE(DesktopNotifier::Post(reminder, "Cellblock Shift"));
    EXPECT_EQ(log->Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log->Contains("neither gdbus (package libglib2.0-bin) nor notify-send"));
}

TEST_F(DesktopNotifierTest, ANotificationServiceThatDoesNotAnswerIsALogLine) {
    // A non-zero exit means gdbus was found and ran, unlike the not-installed case, so no fallback
    // is tried.
    spawned.exitCode = 1;
    ScopedLogCapture log;
    EXPECT_FALSE(DesktopNotifier::Post(reminder, "Cellblock Shift"));
    EXPECT_TRUE(log->Contains("gdbus failed with exit code 1"));
    EXPECT_EQ(spawned.calls.size(), 1u) << "notify-send would meet the same silence";
}

}  // namespace
}  // namespace platform::test
