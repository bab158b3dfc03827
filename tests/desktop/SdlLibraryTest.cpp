// SDL opened at run time: the real program maps it only when it opens a window, a missing SDL
// sends a windowed run headless with the reason, and inside one process the opened SDL is the
// one a test links (one copy of SDL's state).

#include "desktop/SdlLibrary.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "desktop/DesktopApp.h"
#include "platform/io/Storage.h"
#include "support/TempFolder.h"

namespace desktop::test {
namespace {

using namespace platform;

struct ProgramRun {
    int exitCode = -1;
    std::string log;  // standard output and error together, the loader's trace among them
};

// The real program with the dynamic loader tracing every library it looks for and starts.
ProgramRun RunTraced(const TempFolder& folder, const std::string& environment,
                     const std::string& options) {
    const std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "
        "-u XDG_RUNTIME_DIR SDL_AUDIODRIVER=dummy LD_DEBUG=libs " +
        environment + " '" CELLBLOCK_PROGRAM "' --data-dir '" + (folder / "data").string() + "' " +
        options + " > '" + (folder / "run.log").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    ProgramRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.log = Storage::ReadText(folder / "run.log").value_or("");
    return run;
}

// The loader's lines that mention SDL: the ones a run that keeps away from SDL has none of.
std::string SdlLines(const std::string& log) {
    std::string found;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        if (line.find("libSDL2") != std::string::npos) found += line + "\n";
    return found;
}

// The sanitizer build's program loads SDL at start (see src/desktop/CMakeLists.txt), so what
// the shipped program maps cannot be seen in it.
#ifdef CELLBLOCK_SDL_AT_START
#define CELLBLOCK_SKIP_WITH_SDL_AT_START() GTEST_SKIP() << "this build loads SDL at start"
#else
#define CELLBLOCK_SKIP_WITH_SDL_AT_START() static_cast<void>(0)
#endif

bool StartedSdl(const std::string& log) {
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        if (line.find("calling init: ") != std::string::npos &&
            line.find(SdlLibrary::kDefaultFile) != std::string::npos)
            return true;
    return false;
}

// The trace must see SDL when a window opens, or its silence on a headless run proves nothing.
TEST(SdlLibraryTest, TheProgramMapsSdlOnlyForAWindow) {
    CELLBLOCK_SKIP_WITH_SDL_AT_START();
    struct Case {
        const char* name;
        const char* environment;
        const char* options;
        bool mapsSdl;
    };
    const Case cases[] = {
        {"headless", "", "--headless --frames 3", false},
        {"no display", "", "--frames 3", false},
        {"headless bot", "", "--headless --fast --autoplay --level 1 --seconds 5", false},
        {"window", "SDL_VIDEODRIVER=dummy", "--frames 3", true},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const ProgramRun run = RunTraced(folder, c.environment, c.options);
        ASSERT_EQ(run.exitCode, 0) << c.name << ":\n" << run.log;
        EXPECT_NE(run.log.find("ran "), std::string::npos) << c.name << ":\n" << run.log;
        if (c.mapsSdl) {
            EXPECT_TRUE(StartedSdl(run.log)) << c.name << ":\n" << run.log;
            EXPECT_NE(run.log.find("First frame presented"), std::string::npos) << c.name;
        } else {
            EXPECT_EQ(SdlLines(run.log), "") << c.name;
        }
    }
}

// An SDL that cannot be loaded (here a broken file found first on the library path) costs the
// window, not the run: the program says which library failed and plays headless.
TEST(SdlLibraryTest, AProgramWithoutALoadableSdlRunsHeadlessAndSaysWhy) {
    CELLBLOCK_SKIP_WITH_SDL_AT_START();
    TempFolder folder;
    ASSERT_TRUE(Storage::WriteText((folder / SdlLibrary::kDefaultFile).string(), "not a library"));
    const ProgramRun run =
        RunTraced(folder, "SDL_VIDEODRIVER=dummy LD_LIBRARY_PATH='" + folder.Path().string() + "'",
                  "--frames 3");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_NE(run.log.find(std::string("SDL cannot be loaded: ") +
                           (folder / SdlLibrary::kDefaultFile).string()),
              std::string::npos)
        << run.log;
    EXPECT_NE(run.log.find("No window: running headless instead"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("ran 3 frames"), std::string::npos) << run.log;
    EXPECT_FALSE(StartedSdl(run.log)) << run.log;
}

// The same refusal inside one process, with the library this test program links left alone:
// the window does not open, and the next attempt at the real file loads it again.
TEST(SdlLibraryTest, OpeningAWindowFailsCleanlyWhenSdlIsMissing) {
    SdlLibrary::UseFile("libcellblock-no-such-sdl.so.0");
    {
        DesktopApp app(RunOptions{});
        EXPECT_FALSE(app.Open());
    }
    EXPECT_EQ(SdlLibrary::Get(), nullptr);
    EXPECT_NE(SdlLibrary::LoadError().find("libcellblock-no-such-sdl.so.0"), std::string::npos)
        << SdlLibrary::LoadError();
    SdlLibrary::UseFile(SdlLibrary::kDefaultFile);
    EXPECT_NE(SdlLibrary::Get(), nullptr) << SdlLibrary::LoadError();
}

// A hint set through the opened table is read back through the linked SDL: had dlopen given a
// second copy, the two would keep separate hints (and separate windows, events, devices).
TEST(SdlLibraryTest, TheOpenedSdlIsTheOneThisProgramLinks) {
    const SdlApi* api = SdlLibrary::Get();
    ASSERT_NE(api, nullptr) << SdlLibrary::LoadError();
    ASSERT_EQ(api->SDL_SetHintWithPriority("CELLBLOCK_TEST_ONE_SDL", "same", SDL_HINT_OVERRIDE),
              SDL_TRUE);
    const char* seen = SDL_GetHint("CELLBLOCK_TEST_ONE_SDL");
    ASSERT_NE(seen, nullptr);
    EXPECT_STREQ(seen, "same");
}

}  // namespace
}  // namespace desktop::test
