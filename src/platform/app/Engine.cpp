/*
 * Start points storage at the data folder, creates it, opens the log file there and then seeds the
 * random state. Reset runs the subsystems' own resets in a fixed order, and Stop is that same
 * Reset followed by closing the log. The log sink is the one piece of state kept here, shared by
 * Start and Stop and untouched by Reset, so logging goes on across resets.
 */
#include "platform/app/Engine.h"

#include "platform/animation/Tween.h"
#include "platform/app/Application.h"
#include "platform/app/Frame.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/io/Storage.h"
#include "platform/net/HttpClient.h"
#include "platform/physics/Physics.h"
#include "platform/render/RenderSettings.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/Analytics.h"
#include "platform/services/AnalyticsSdkSettings.h"
#include "platform/services/AnalyticsUploader.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/NativeAlert.h"
#include "platform/services/NativeReview.h"
#include "platform/services/NativeShare.h"
#include "platform/services/ProcessLauncher.h"
#include "platform/services/SocialSdkSettings.h"
#include "platform/services/VideoDecodeWorker.h"
#include "platform/services/VideoPlayer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DebugGui.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiNavigation.h"

namespace platform {
namespace {
// Held in a function so that it is built on first use. Null means that no log file is open.
std::shared_ptr<LogSink>& FileSink() {
    static std::shared_ptr<LogSink> sink;
    return sink;
}
}  // namespace

bool Engine::Start(const RunOptions& options) {
    // The override has to come before the path is read below, or the folder and the log would land
    // in the default place.
    if (options.dataDir) Storage::SetDataPath(*options.dataDir);
    std::string folder = Storage::DataPath();
    if (!Storage::CreateDirectory(folder)) {
        Log::Error("The data folder '" + folder + "' cannot be created");
        return false;
    }
    // A second Start without a Stop keeps the sink it has, so messages are not written twice. If
    // the file cannot be opened the sink stays null, the run goes on without it and the next Start
    // tries again.
    if (!FileSink()) {
        FileSink() = MakeFileLogSink(folder + "/cellblock.log");
        if (FileSink()) Log::AddSink(FileSink());
    }
    if (options.seed) Random::InitState(*options.seed);
    Log::Info("Data folder: " + folder);
    return true;
}

void Engine::Reset() {
    HttpClient::Shutdown();
    // Ids handed out by AddStep match nothing after this, so a front-end that goes on must add its
    // steps again.
    Frame::ClearSteps();
    // Decoder threads first, before the players that own them are torn down with the world.
    VideoDecodeWorker::StopAll();
    VideoPlayer::SetLockstep(false);
    Tweens::Reset();
    World::Instance().Reset();
    Time::Reset();
    Physics::Reset();
    Input::Reset();
    EventSystem::Reset();
    UiNavigation::Reset();
    Canvas::ResetScreenSize();
    DebugGui::Reset();
    AudioEngine::Reset();  // the main mixer with it
    RenderSettings::Reset();
    AdNetwork::Reset();
    NativeAlert::Reset();
    NativeReview::Reset();
    NativeShare::Reset();
    LocalNotifications::Reset();
    ProcessLauncher::Reset();
    SocialSdkSettings::ResetForTests();
    AnalyticsSdkSettings::ResetForTests();
    Analytics::Reset();
    AnalyticsUploader::Reset();
    Application::ResetQuit();
    Application::ResetPause();
}

void Engine::Stop() {
    // Reset comes first so that whatever the teardown logs still reaches the file.
    Reset();
    if (FileSink()) {
        Log::RemoveSink(FileSink());
        FileSink().reset();
    }
}

}  // namespace platform
