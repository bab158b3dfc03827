/*
 * Checks the process-wide state behind Application's static calls: platform, frame-rate target,
 * quit flag and pause state. What one test sets would still be there for the next one in the same
 * process. The fixture therefore restores platform and frame rate after each test, while the tests
 * that raise quit or pause clear those themselves before they return.
 */
#include "platform/app/Application.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <thread>
#include <vector>

namespace platform {
namespace {

// Puts back what a test changed so the others see the defaults.
class ApplicationTest : public ::testing::Test {
protected:
    void TearDown() override {
        Application::SetPlatform(RuntimePlatform::LinuxPlayer);
        Application::SetTargetFrameRate(60);
    }
};

// Digits separated by single dots, at least "major.minor". (No std::regex: g++ 12 warns inside
// it under the sanitizers.)
bool IsDottedVersion(std::string_view text) {
    // With no dot at either end and no two in a row, each dot must sit between digits once the
    // character check passes: "1.2" is accepted, ".5" and "1..2" are not.
    if (text.empty() || text.front() == '.' || text.back() == '.') return false;
    if (text.find("..") != std::string_view::npos) return false;
    bool digitsAndDots = std::all_of(text.begin(), text.end(), [](char c) {
        return c == '.' || std::isdigit(static_cast<unsigned char>(c));
    });
    return digitsAndDots && std::count(text.begin(), text.end(), '.') >= 1;
}

TEST_F(ApplicationTest, VersionIsTheProjectsDottedVersion) {
    EXPECT_TRUE(IsDottedVersion(Application::Version())) << Application::Version();
}

TEST_F(ApplicationTest, DefaultsAreTheDesktopPlayer) {
    EXPECT_EQ(Application::Platform(), RuntimePlatform::LinuxPlayer);
    EXPECT_FALSE(Application::IsEditor());
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    EXPECT_FALSE(Application::QuitRequested());
}

TEST_F(ApplicationTest, PlatformCanBeSetForPerPlatformLogic) {
    Application::SetPlatform(RuntimePlatform::IPhonePlayer);
    EXPECT_EQ(Application::Platform(), RuntimePlatform::IPhonePlayer);
    EXPECT_EQ(ToString(Application::Platform()), "IPhonePlayer");
}

TEST_F(ApplicationTest, NonPositiveFrameRatesMeanUncapped) {
    struct Case {
        int set, expected;
    };
    for (Case c : {Case{30, 30}, Case{-1, Application::kUncapped}, Case{0, Application::kUncapped},
                   Case{-20, Application::kUncapped}, Case{144, 144}}) {
        Application::SetTargetFrameRate(c.set);
        EXPECT_EQ(Application::TargetFrameRate(), c.expected) << c.set;
    }
}

TEST_F(ApplicationTest, QuitIsSeenAcrossThreadsUntilReset) {
    // Joining first makes the other thread's call happen before the check, so the result does not
    // depend on timing.
    std::thread([] { Application::Quit(); }).join();
    EXPECT_TRUE(Application::QuitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::QuitRequested());
    Application::ResetQuit();
    EXPECT_FALSE(Application::QuitRequested());
}

TEST_F(ApplicationTest, PauseReportsReachListenersOnlyWhenTheStateChangesUntilReset) {
    std::vector<bool> heard;
    Connection connection =
        Application::OnApplicationPause().Connect([&](bool paused) { heard.push_back(paused); });
    Application::ReportPause(false);  // already in the front: nothing to tell
    Application::ReportPause(true);
    Application::ReportPause(true);
    EXPECT_TRUE(Application::IsPaused());
    Application::ReportPause(false);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));

    Application::ReportPause(true);
    Application::ResetPause();
    EXPECT_FALSE(Application::IsPaused());
    Application::ReportPause(true);
    // The third entry comes from the report before the reset. The reset itself tells nobody, and
    // the report after it goes unheard although the state changes, so a reset drops the listeners
    // too.
    EXPECT_EQ(heard, (std::vector<bool>{true, false, true}));
    // The last report left the state paused, and TearDown does not clear that.
    Application::ResetPause();
}

}  // namespace
}  // namespace platform
