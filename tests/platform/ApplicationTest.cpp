/*
 * Checks the process-wide application settings: version, platform, target frame rate and the quit
 * request. They are static and shared by all tests here, so TearDown restores them after each one,
 * and the defaults test relies on that when it runs after others.
 */
#include "platform/Application.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <thread>

namespace platform {
namespace {

// Puts back what a test changed so the others see the defaults.
class ApplicationTest : public ::testing::Test {
protected:
    void TearDown() override {
        Application::SetPlatform(RuntimePlatform::LinuxPlayer);
        Application::SetTargetFrameRate(60);
        Application::ResetQuit();
    }
};

TEST_F(ApplicationTest, VersionIsTheProjectsDottedVersion) {
    std::string version(Application::Version());
    // The whole string must match: two or more numbers joined by dots, so "1.2" passes while "1"
    // or "1.2-beta" fails.
    EXPECT_TRUE(std::regex_match(version, std::regex(R"(\d+\.\d+(\.\d+)*)"))) << version;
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
    // Zero and any negative value read back as kUncapped, not as the number that was set.
    for (Case c : {Case{30, 30}, Case{-1, Application::kUncapped}, Case{0, Application::kUncapped},
                   Case{-20, Application::kUncapped}, Case{144, 144}}) {
        Application::SetTargetFrameRate(c.set);
        EXPECT_EQ(Application::TargetFrameRate(), c.expected) << c.set;
    }
}

TEST_F(ApplicationTest, QuitIsSeenAcrossThreadsUntilReset) {
    // Joining first guarantees that the other thread's request has been made before it is checked.
    std::thread([] { Application::Quit(); }).join();
    EXPECT_TRUE(Application::QuitRequested());
    // Asking twice is allowed, and a single reset clears both requests.
    Application::Quit();
    EXPECT_TRUE(Application::QuitRequested());
    Application::ResetQuit();
    EXPECT_FALSE(Application::QuitRequested());
}

}  // namespace
}  // namespace platform
