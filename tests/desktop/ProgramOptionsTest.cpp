// The real program's command line: what --help prints, how a bad option ends the program, and
// the game's options reaching a run.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/io/Storage.h"
#include "support/TempFolder.h"

namespace desktop::test {
namespace {

using namespace platform;

// Each test has its own folder, while the runs within a test share it; every run overwrites the
// captured output and errors.
class ProgramOptionsTest : public ::testing::Test {
protected:
    // Runs the program headless with `options`; its exit code, standard output in `out` and
    // standard error in `err`.
    int Run(const std::string& options) {
        // Without the display variables the program can't open a window on the machine running the
        // tests, and without the runtime directory it finds no user systemd instance. The options
        // go into the shell line unescaped, so quotes in them are the shell's: --server '' arrives
        // as an empty argument.
        const std::string command =
            "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR "
            "'" CELLBLOCK_PROGRAM "' --data-dir '" +
            (folder / "data").string() + "' " + options + " > '" + (folder / "out").string() +
            "' 2> '" + (folder / "err").string() + "'";
        const int status = std::system(command.c_str());
        out = Storage::ReadText(folder / "out").value_or("");
        err = Storage::ReadText(folder / "err").value_or("");
        // A command that did not exit normally gives -1, which matches none of the exit codes the
        // tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    TempFolder folder;
    std::string out;
    std::string err;
};

TEST_F(ProgramOptionsTest, HelpListsTheEnginesAndTheGamesOptions) {
    ASSERT_EQ(Run("--help"), 0) << err;
    EXPECT_EQ(out.rfind("Usage: cellblock", 0), 0u) << out;
    // The line break, indent and trailing space tie each match to the start of an option's own
    // help line, not to a mention elsewhere.
    for (const char* option : {"--headless", "--frames N", "--window WxH", "--screenshot FILE",
                               "--autoplay[=MODE]", "--level N", "--mode MODE", "--server URL"})
        EXPECT_NE(out.find(std::string("\n  ") + option + " "), std::string::npos) << option;
}

TEST_F(ProgramOptionsTest, ABadOptionEndsTheProgramWithItsMessage) {
    struct Case {
        const char* options;
        const char* message;
    };
    // Fragments, not whole messages. The value 0 sits just below the accepted range, and
    // "--autoplay idle" fails because the mode must be joined with an equals sign.
    const Case cases[] = {
        {"--windowed", "cellblock: The following argument was not expected: --windowed"},
        {"--level 0", "cellblock: --level: needs a whole number from 1 to 2147483647, not '0'"},
        {"--autoplay idle", "not expected: idle"},
        {"--server ''", "cellblock: --server: must not be empty"},
        {"--server http://example.com", "cellblock: --server http://example.com: plain http"},
        {"--server ftp://127.0.0.1", "cellblock: --server ftp://127.0.0.1: "},
        {"--server 'https://kit.example/?x=1'", "has a query or fragment"},
        {"--screenshot a.png", "cellblock: --screenshot: 'a.png' needs --at"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.options), 2) << c.options;
        EXPECT_NE(err.find(c.message), std::string::npos) << c.options << ": " << err;
        EXPECT_NE(err.find("(see --help)"), std::string::npos) << err;
        EXPECT_EQ(out, "") << "no run started";
        // The folder is shared by all the cases, so one that created it would fail the later ones
        // as well.
        EXPECT_FALSE(std::filesystem::exists(folder / "data")) << c.options << ": refused first";
    }
}

TEST_F(ProgramOptionsTest, TheGamesOptionsTakeTheirPlaceAmongTheEngines) {
    // The accepted counterparts of two refused cases: plain http is allowed to the loopback
    // address, and the autoplay mode is joined by "=". The frame limit ends the run.
    ASSERT_EQ(Run("--headless --fast --server http://127.0.0.1:9 --scene EngineDemo --frames 3 "
                  "--autoplay=idle"),
              0)
        << err;
    EXPECT_NE(out.find("ran 3 frames"), std::string::npos) << out << err;
}

}  // namespace
}  // namespace desktop::test
