#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "platform/io/Storage.h"
#include "platform/render/Texture.h"
#include "support/TempFolder.h"

namespace desktop::test {
namespace {

using namespace platform;

// Runs the real program for two seconds with a screenshot at one and reads the picture back.
class EndToEndTest : public ::testing::Test {
protected:
    std::shared_ptr<Texture> RunAndShoot(
        const std::string& launcher, const std::string& options = "--scene EngineDemo --seconds 2",
        const std::string& at = "1") {
        std::string shot = (folder / "shot.png").string();
        std::string command = launcher + " '" CELLBLOCK_PROGRAM "' --data-dir '" +
                              (folder / "data").string() + "' " + options + " --screenshot '" +
                              shot + "' --at " + at + " > '" + (folder / "run.log").string() +
                              "' 2>&1";
        int status = std::system(command.c_str());
        auto log = Storage::ReadText(folder / "run.log");
        EXPECT_EQ(status, 0) << (log ? *log : "no log");
        auto bytes = Storage::ReadBytes(shot);
        if (!bytes) {
            ADD_FAILURE() << "no screenshot; the run said:\n" << (log ? *log : "nothing");
            return nullptr;
        }
        return Texture::Decode(*bytes);
    }

    static std::array<int, 3> At(const Texture& image, int x, int y) {
        auto p = image.PixelAt(x, y);
        return {p[0], p[1], p[2]};
    }

    static bool Near(std::array<int, 3> a, std::array<int, 3> b) {
        for (int i = 0; i < 3; ++i)
            if (std::abs(a[i] - b[i]) > 3) return false;
        return true;
    }

    // What the engine demo shows at one second into its three-second shift.
    static void ExpectTheDemo(const Texture& image) {
        ASSERT_EQ(image.Width(), 1280);
        ASSERT_EQ(image.Height(), 720);
        std::set<std::array<int, 3>> colours;
        for (int y = 0; y < 720; y += 4)
            for (int x = 0; x < 1280; x += 4) colours.insert(At(image, x, y));
        EXPECT_GT(colours.size(), 10u) << "the picture is not blank";

        EXPECT_TRUE(Near(At(image, 30, 210), {20, 26, 36})) << "the panel in the corner";
        EXPECT_TRUE(Near(At(image, 50, 132), {242, 179, 51})) << "the shift bar's filled part";
        EXPECT_TRUE(Near(At(image, 410, 132), {51, 56, 66})) << "and its empty track";
        int ink = 0;
        for (int y = 30; y < 70; ++y)
            for (int x = 30; x < 430; ++x)
                if (At(image, x, y)[0] > 200) ++ink;
        EXPECT_GT(ink, 200) << "the title is set";
        EXPECT_FALSE(Near(At(image, 700, 400), At(image, 1270, 710))) << "the yard is drawn";
    }

    TempFolder folder;
};

// Under X, SDL loads client libraries (X11, D-Bus, GL) that keep memory for the life of the
// process and are unloaded before LeakSanitizer reports, so it cannot tell them from ours: the
// windowed run skips leak detection. The same program without a display is leak-checked below.
//
// Parallel test processes would all start xvfb-run's search for a free display at the same
// number and race for it; each starts from its own, far from the others'.
// Without XDG_RUNTIME_DIR the program finds no systemd user instance, so a windowed run never
// writes reminder timers into the user's own systemd folder.
enum class Display { None, Xvfb };

std::string Launcher(Display display) {
    if (display == Display::None)
        return "env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR SDL_VIDEODRIVER=dummy";
    const int firstServer = 200 + static_cast<int>(::getpid() % 4000) * 8;
    return "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR "
           "ASAN_OPTIONS=detect_leaks=0"
           " xvfb-run -a -n " +
           std::to_string(firstServer) + " -s '-screen 0 1280x720x24'";
}

bool HaveXvfb() {
    return std::system("command -v xvfb-run > /dev/null 2>&1") == 0;
}

// The runs to make: without a display always, under Xvfb when it is installed.
std::vector<Display> Displays() {
    if (HaveXvfb()) return {Display::None, Display::Xvfb};
    return {Display::None};
}

const char* NameOf(Display display) {
    return display == Display::None ? "no display" : "Xvfb";
}

TEST_F(EndToEndTest, TheProgramUnderXvfbSavesTheDemoAtTheAskedTime) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    auto image = RunAndShoot(Launcher(Display::Xvfb));
    ASSERT_TRUE(image);
    ExpectTheDemo(*image);
}

TEST_F(EndToEndTest, TheProgramWithoutADisplaySavesTheSameDemo) {
    auto image = RunAndShoot(Launcher(Display::None));
    ASSERT_TRUE(image);
    ExpectTheDemo(*image);
}

// The program as `scripts/run` starts it on a machine without a display: the bot plays the
// day through to its summary and the program ends by itself.
TEST_F(EndToEndTest, HeadlessTheBotPlaysTheDayToItsSummary) {
    const std::string log = (folder / "headless.log").string();
    const std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" CELLBLOCK_PROGRAM
        "' --headless --fast --seed 1 --level 3 --seconds 900 --data-dir '" +
        (folder / "data").string() + "' > '" + log + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    auto text = Storage::ReadText(log);
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("Task placed: SignInTask"), std::string::npos) << *text;
    EXPECT_NE(text->find("Bot summary: day won, reason -, DayProgress 100, saved level 4"),
              std::string::npos)
        << *text;
    EXPECT_NE(text->find("(the game quit)"), std::string::npos) << "it ends by itself";
}

// Without a day asked for, the bot starts where a player does and clicks its way through the
// menus to the day, which it plays to its summary; then the program ends by itself.
TEST_F(EndToEndTest, HeadlessTheBotGoesThroughTheMenusToTheDay) {
    const std::string log = (folder / "menus.log").string();
    // The time limit only bounds the test; the bot ends the run.
    const std::string command =
        "timeout 120 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR "
        "'" CELLBLOCK_PROGRAM "' --headless --fast --autoplay --seed 1 --data-dir '" +
        (folder / "data").string() + "' > '" + log + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    auto text = Storage::ReadText(log);
    ASSERT_TRUE(text);
    std::size_t at = 0;
    for (const char* scene : {"SplashScreen", "MainMenu", "LevelSelection", "PlayerSelection",
                              "LoadingScreen", "GamePlay"}) {
        const std::size_t next = text->find(std::string("Scene loaded: ") + scene, at);
        ASSERT_NE(next, std::string::npos) << scene << " loaded after the one before:\n" << *text;
        at = next;
    }
    EXPECT_NE(text->find("Bot summary: day won, reason -, DayProgress 100, saved level 2", at),
              std::string::npos)
        << *text;
    EXPECT_EQ(text->find("Scene loaded: GamePlay", at + 1), std::string::npos) << "one day";
    EXPECT_NE(text->find("(the game quit)"), std::string::npos) << "it ends by itself";

    // The bot allowed reminders at the first start, so the splash's reminder is scheduled.
    const std::string listing = (folder / "notifications.txt").string();
    const std::string list = "env -u XDG_RUNTIME_DIR '" CELLBLOCK_PROGRAM
                             "' --notifications --data-dir '" +
                             (folder / "data").string() + "' > '" + listing + "' 2>/dev/null";
    ASSERT_EQ(std::system(list.c_str()), 0);
    auto scheduled = Storage::ReadText(listing);
    ASSERT_TRUE(scheduled);
    EXPECT_NE(scheduled->find("notification-default"), std::string::npos) << *scheduled;
}

// A FIFO where the log file goes made the program wait for a reader before its first frame.
TEST_F(EndToEndTest, AFifoInPlaceOfTheLogFileIsSkippedAndTheRunGoesOn) {
    const auto data = folder / "data";
    std::filesystem::create_directories(data);
    ASSERT_EQ(::mkfifo((data / "cellblock.log").c_str(), 0600), 0);
    const std::string log = (folder / "run.log").string();
    // The time limit only bounds the test; the program ends by itself after its frames.
    const std::string command =
        "timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" CELLBLOCK_PROGRAM
        "' --headless --fast --scene EngineDemo --frames 3 --data-dir '" +
        data.string() + "' > '" + log + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    auto text = Storage::ReadText(log);
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("cellblock.log cannot be used (it is not a regular file)"),
              std::string::npos)
        << *text;
    EXPECT_NE(text->find("ran 3 frames"), std::string::npos) << *text;
}

// Ink: bright pixels of text inside a rectangle.
int Ink(const Texture& image, int x0, int y0, int x1, int y1) {
    int ink = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            auto p = image.PixelAt(x, y);
            if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++ink;
        }
    return ink;
}

// These runs are on the virtual clock (--fast): a shot at a game time shows the same frame
// however fast the machine draws, so each check is made on one known moment.
class GameplayShotTest : public EndToEndTest {
protected:
    // Runs with and without a display (Xvfb when it is installed).
    template <class Check>
    void ShootBoth(const std::string& options, const std::string& at, Check check) {
        for (Display display : Displays()) {
            SCOPED_TRACE(NameOf(display));
            // Each run starts as a first play: the tutorial's cards set the day's pace.
            std::filesystem::remove_all(folder / "data");
            auto image = RunAndShoot(Launcher(display), options, at);
            ASSERT_TRUE(image);
            check(*image);
        }
    }
};

// A day as a newcomer first sees it: the welcome briefing over the prison.
TEST_F(GameplayShotTest, TheDayOpensWithTheWelcomeBriefing) {
    ShootBoth("--scene GamePlay --fast --seconds 1.5", "1", [](const Texture& image) {
        EXPECT_TRUE(Near(At(image, 300, 200), {20, 26, 36})) << "the briefing card";
        EXPECT_GT(Ink(image, 300, 260, 980, 420), 2000) << "the welcome text is set";
        EXPECT_TRUE(Near(At(image, 545, 475), {51, 140, 82})) << "its green button";
        EXPECT_GT(Ink(image, 530, 465, 750, 525), 100) << "with its label";
    });
}

// The game as a newcomer starts it: the splash with the brand's logo and the game's name, and
// three seconds later the main menu.
TEST_F(GameplayShotTest, TheGameOpensAtTheSplashAndMovesOnToTheMainMenu) {
    for (Display display : Displays()) {
        SCOPED_TRACE(NameOf(display));
        std::filesystem::remove_all(folder / "data");
        // A player who already answered the reminders question, so no alert covers the screens.
        std::filesystem::create_directories(folder / "data");
        ASSERT_TRUE(Storage::WriteText((folder / "data" / "notifications.json").string(),
                                       R"({"Permission": 1, "Scheduled": []})"));
        const std::string splashShot = (folder / "splash.png").string();
        auto menu =
            RunAndShoot(Launcher(display),
                        "--fast --seconds 5.5 --screenshot '" + splashShot + "' --at 1", "5");
        ASSERT_TRUE(menu);
        auto bytes = Storage::ReadBytes(splashShot);
        ASSERT_TRUE(bytes);
        auto splash = Texture::Decode(*bytes);
        ASSERT_TRUE(splash);
        EXPECT_TRUE(Near(At(*splash, 100, 100), {13, 18, 26})) << "the splash's backdrop";
        int logo = 0;
        for (int y = 140; y < 360; ++y)
            for (int x = 530; x < 750; ++x)
                if (auto p = At(*splash, x, y); p[2] > p[0] + 60 && p[1] > p[0] + 40) ++logo;
        EXPECT_GT(logo, 10000) << "the brand's logo";
        EXPECT_GT(Ink(*splash, 400, 385, 880, 455), 1500) << "the game's name";

        EXPECT_TRUE(Near(At(*menu, 460, 420), {41, 97, 158})) << "the survival button";
        EXPECT_TRUE(Near(At(*menu, 1150, 30), {158, 56, 51})) << "the exit button";
        EXPECT_GT(Ink(*menu, 400, 75, 880, 145), 1500) << "the menu's title";
        EXPECT_GT(Ink(*menu, 580, 305, 700, 355), 150) << "the play button's label";
    }
}

int GuardPixels(const Texture& image) {
    int guard = 0;
    for (int y = 80; y < 720; y += 2)
        for (int x = 0; x < 1100; x += 2) {
            auto p = image.PixelAt(x, y);
            if (p[2] > 150 && p[2] > p[0] + 80 && p[2] > p[1] + 40) ++guard;  // his blue
        }
    return guard;
}

// Around the attendance machine, wherever the camera has drifted to.
int ZonePixels(const Texture& image) {
    int zone = 0;
    for (int y = 100; y < 300; y += 2)
        for (int x = 620; x < 1000; x += 2) {
            auto p = image.PixelAt(x, y);
            if (p[1] > p[0] + 8 && p[1] > p[2] + 40) ++zone;  // the zone's green
        }
    return zone;
}

// During the sign-in task, with the bot playing: the prison, the guard and the machine's zone.
// The day opens directly (--mode); the bot walks to the zone from 3.5 s to 5 s of game time,
// and 4.5 s is in the middle of it.
TEST_F(GameplayShotTest, DuringTheSignInTaskThePrisonIsDrawn) {
    ShootBoth("--autoplay --mode level --fast --seconds 4.5", "4.5", [](const Texture& image) {
        EXPECT_GT(ZonePixels(image), 200) << "the sign-in zone is highlighted";
        EXPECT_GT(GuardPixels(image), 50) << "the guard walks to it";
        EXPECT_FALSE(Near(At(image, 640, 300), {20, 26, 36})) << "no briefing in the way";
        std::set<std::array<int, 3>> colours;
        for (int y = 80; y < 540; y += 4)
            for (int x = 0; x < 1100; x += 4) colours.insert(At(image, x, y));
        EXPECT_GT(colours.size(), 6u) << "the world is drawn, not a blank floor";
        EXPECT_GT(Ink(image, 280, 12, 1000, 68), 300) << "the objective says where to go";
    });
}

}  // namespace
}  // namespace desktop::test
