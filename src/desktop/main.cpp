// The cellblock program: parses the options, starts the engine, runs the first scene.
//
// Until the window front-end exists every run is headless on the virtual clock.

#include <cstdio>
#include <string>

#include "content/EngineDemo.h"
#include "content/GamePlayScene.h"
#include "platform/CommandLine.h"
#include "platform/Engine.h"
#include "platform/HeadlessRunner.h"
#include "platform/Log.h"
#include "platform/World.h"

int main(int argc, char** argv) {
    using namespace platform;
    const std::string program = "cellblock";
    CommandLineResult parsed = CommandLine::Parse(argc, argv);
    if (!parsed.options) {
        std::fprintf(stderr, "%s: %s (see --help)\n", program.c_str(), parsed.error.c_str());
        return 2;
    }
    const RunOptions& options = *parsed.options;
    if (options.help) {
        std::fputs(CommandLine::Usage(program).c_str(), stdout);
        return 0;
    }
    if (!Engine::Start(options)) return 1;
    content::RegisterEngineDemo();
    content::RegisterGamePlayScene();
    std::string first = options.scene.empty() ? content::kEngineDemoScene : options.scene;
    if (!World::Instance().LoadSceneNow(first)) {
        Engine::Stop();
        return 1;
    }
    RunSummary summary = HeadlessRunner(options).Run();
    std::printf("%s: ran %llu frames, %.2f s of game time in %.2f s%s\n", program.c_str(),
                static_cast<unsigned long long>(summary.frames), summary.unscaledSeconds,
                summary.wallSeconds, summary.quitRequested ? " (the game quit)" : "");
    Engine::Stop();
    return 0;
}
