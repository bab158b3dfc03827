// The cellblock program: parses the options (the engine's and the game's), starts the engine,
// runs the first scene.
//
// With a display (and without --headless) the game runs in a window on the real clock;
// otherwise headless on the virtual clock. A window that cannot be opened falls back to the
// headless run, so a misconfigured display never stops a bot or CI run.

#include <cassert>
#include <cstdio>
#include <memory>
#include <string>

#include "VantorInteractive/Tamber/TMBServerSettings.h"
#include "content/CrossPromoDemoScene.h"
#include "content/EngineDemo.h"
#include "content/GameCommandLine.h"
#include "content/GamePlayScene.h"
#include "content/LevelSelectionScene.h"
#include "content/LoadingScreenScene.h"
#include "content/MainMenuScene.h"
#include "content/MenuBot.h"
#include "content/PlayerSelectionScene.h"
#include "content/SplashScreenScene.h"
#include "content/StoreDemoScene.h"
#include "desktop/DesktopApp.h"
#include "desktop/NativeServices.h"
#include "desktop/SdlAudioDevice.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Engine.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/Analytics.h"

namespace {

platform::RunSummary RunWindowedOrHeadless(const platform::RunOptions& options) {
    using platform::Log;
    if (!options.headless && desktop::DesktopApp::DisplayAvailable()) {
        desktop::DesktopApp app(options);
        if (app.Open()) {
            desktop::NativeServices::ConfigureTestAds(/*window=*/true);
            return app.Run();
        }
        Log::Warning("No window: running headless instead");
    }
    // Set here, where the kind of run is settled: a window that failed to open runs headless.
    desktop::NativeServices::ConfigureTestAds(/*window=*/false);
    // Nothing in this process listens to a headless run's sound: keep a second of it, not the
    // null device's default half minute (10 MB).
    platform::AudioEngine::SetDevice(std::make_unique<platform::NullAudioDevice>(
        platform::NullAudioDevice::kDefaultSampleRate, platform::NullAudioDevice::kDefaultChannels,
        desktop::SdlAudioDevice::kSilentKeepSeconds));
    if (!options.screenshots.empty())
        Log::Warning(
            "Screenshots need a window; set SDL_VIDEODRIVER=dummy to take them without "
            "a display");
    return platform::HeadlessRunner(options).Run();
}

// Why one of the game's options cannot be used, or an empty text; checked before the engine
// starts, so a refused run leaves nothing behind.
std::string CheckGameOptions(const content::GameOptions& game) {
    using VantorInteractive::Tamber::Settings::TMBServerSettings;
    if (!game.server) return {};
    std::string address;
    const std::string refused = TMBServerSettings::CheckAddress(*game.server, &address);
    return refused.empty() ? refused : "--server " + *game.server + ": " + refused;
}

// Where the game's own options take effect, before the first scene loads.
void ApplyGameOptions(const content::GameOptions& game, bool headless) {
    using VantorInteractive::Tamber::Settings::TMBServerSettings;
    content::SetGamePlayLaunch(game.Launch(headless));
    if (game.server) {
        const std::string refused = TMBServerSettings::PointAt(*game.server);
        assert(refused.empty() && "CheckGameOptions refused this address before the start");
    }
}

}  // namespace

int main(int argc, char** argv) {
    using namespace platform;
    const std::string program = "cellblock";
    content::GameCommandLine game;
    const CommandLine::Declare gameOptions = [&game](CLI::App& app) { game.Declare(app); };
    CommandLineResult parsed = CommandLine::Parse(argc, argv, gameOptions);
    if (!parsed.options) {
        std::fprintf(stderr, "%s: %s (see --help)\n", program.c_str(), parsed.error.c_str());
        return 2;
    }
    const RunOptions& options = *parsed.options;
    if (options.help) {
        std::fputs(CommandLine::Usage(program, gameOptions).c_str(), stdout);
        return 0;
    }
    if (const std::string refused = CheckGameOptions(game.Options()); !refused.empty()) {
        std::fprintf(stderr, "%s: %s (see --help)\n", program.c_str(), refused.c_str());
        return 2;
    }
    if (!Engine::Start(options)) return 1;
    content::RegisterEngineDemo();
    content::RegisterSplashScreenScene();
    content::RegisterMainMenuScene();
    content::RegisterGamePlayScene();
    content::RegisterLevelSelectionScene();
    content::RegisterPlayerSelectionScene();
    content::RegisterLoadingScreenScene();
    content::RegisterStoreDemoScene();
    content::RegisterCrossPromoDemoScene();
    // A run starts at the splash unless it asks for a day with --level or --mode, which opens
    // directly; from the splash the bot clicks its way through the menus to the day.
    const bool headless = options.headless || !desktop::DesktopApp::DisplayAvailable();
    // The reminders' own runs end here; a game run first shows what came due while closed.
    desktop::NativeServices::Install(!headless || options.notifyDue);
    if (options.listNotifications || options.notifyDue || options.listAnalytics) {
        if (options.listNotifications)
            std::fputs(desktop::NativeServices::ReminderListing().c_str(), stdout);
        if (options.listAnalytics) std::fputs(Analytics::QueueListing().c_str(), stdout);
        if (options.notifyDue) desktop::NativeServices::PostDueReminders();
        Engine::Stop();
        return 0;
    }
    desktop::NativeServices::ShowMissedReminders(!headless);
    ApplyGameOptions(game.Options(), headless);
    std::string first = options.scene.empty() ? game.Options().FirstScene() : options.scene;
    if (!World::Instance().LoadSceneNow(first)) {
        Engine::Stop();
        return 1;
    }
    if (options.scene.empty() && game.Options().BotPlaysTheMenus(headless))
        content::MenuBot::Spawn();
    RunSummary summary = RunWindowedOrHeadless(options);
    std::printf("%s: ran %llu frames, %.2f s of game time in %.2f s%s\n", program.c_str(),
                static_cast<unsigned long long>(summary.frames), summary.unscaledSeconds,
                summary.wallSeconds, summary.quitRequested ? " (the game quit)" : "");
    Engine::Stop();
    return 0;
}
