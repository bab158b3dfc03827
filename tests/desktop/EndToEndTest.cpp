#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "platform/Storage.h"
#include "platform/TempFolder.h"
#include "platform/Texture.h"

namespace desktop::test {
namespace {

using namespace platform;

// Runs the real program for two seconds with a screenshot at one and reads the picture back.
class EndToEndTest : public ::testing::Test {
protected:
    std::shared_ptr<Texture> RunAndShoot(const std::string& launcher) {
        std::string shot = (folder / "shot.png").string();
        std::string command = launcher + " '" CELLBLOCK_PROGRAM "' --data-dir '" +
                              (folder / "data").string() + "' --scene EngineDemo --seconds 2 --screenshot '" + shot +
                              "' --at 1 > '" + (folder / "run.log").string() + "' 2>&1";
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

TEST_F(EndToEndTest, TheProgramUnderXvfbSavesTheDemoAtTheAskedTime) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed";
    auto image = RunAndShoot(
        "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER xvfb-run -a -s '-screen 0 1280x720x24'");
    ASSERT_TRUE(image);
    ExpectTheDemo(*image);
}

TEST_F(EndToEndTest, TheProgramWithoutADisplaySavesTheSameDemo) {
    auto image = RunAndShoot("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy");
    ASSERT_TRUE(image);
    ExpectTheDemo(*image);
}

}  // namespace
}  // namespace desktop::test
