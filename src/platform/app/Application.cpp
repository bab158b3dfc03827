/*
 * Holds the process-wide application state in file-local variables that the static methods read
 * and write, so there is no object to create or pass around. Setters replace a value at once and
 * the getters report the latest one. Pause reports go through a stored flag first and reach the
 * listeners only when it changes. The quit request is the one atomic value; the rest is plain data
 * without locking.
 */
#include "platform/app/Application.h"

#include <atomic>

#include "platform/services/UrlOpener.h"

namespace platform {
namespace {

constexpr int kDefaultFrameRate = 60;

RuntimePlatform currentPlatform = RuntimePlatform::LinuxPlayer;
int targetFrameRate = kDefaultFrameRate;
// Atomic and lock-free, so a signal handler or another thread may ask to quit.
std::atomic<bool> quitRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);
bool paused = false;

// Built on first use, so code that subscribes during static initialisation still finds a
// constructed event.
Event<bool>& PauseEvent() {
    static Event<bool> event;
    return event;
}

}  // namespace

std::string_view ToString(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::LinuxPlayer:
            return "LinuxPlayer";
        case RuntimePlatform::Android:
            return "Android";
        case RuntimePlatform::IPhonePlayer:
            return "IPhonePlayer";
        case RuntimePlatform::WebGLPlayer:
            return "WebGLPlayer";
        case RuntimePlatform::WindowsPlayer:
            return "WindowsPlayer";
        case RuntimePlatform::OSXPlayer:
            return "OSXPlayer";
        case RuntimePlatform::EditorLinux:
            return "EditorLinux";
    }
    return "?";
}

std::string_view Application::Version() {
    return CELLBLOCK_VERSION;
}

RuntimePlatform Application::Platform() {
    return currentPlatform;
}
void Application::SetPlatform(RuntimePlatform platform) {
    currentPlatform = platform;
}

int Application::TargetFrameRate() {
    return targetFrameRate;
}
// Zero and negative rates all become kUncapped, so a reader has one value to test: 0 and -5 both
// read back as -1, while 30 stays 30.
void Application::SetTargetFrameRate(int framesPerSecond) {
    targetFrameRate = framesPerSecond > 0 ? framesPerSecond : kUncapped;
}

Event<bool>& Application::OnApplicationPause() {
    return PauseEvent();
}

// The flag is stored before the listeners run, so IsPaused already agrees with the value they
// receive, and a listener repeating the same report returns here instead of recursing.
void Application::ReportPause(bool isPaused) {
    if (isPaused == paused) return;
    paused = isPaused;
    PauseEvent().Invoke(isPaused);
}

bool Application::IsPaused() {
    return paused;
}

void Application::ResetPause() {
    paused = false;
    PauseEvent().RemoveAllListeners();
}

bool Application::OpenURL(std::string_view url) {
    return UrlOpener::Open(url);
}

void Application::Quit() {
    quitRequested.store(true);
}
bool Application::QuitRequested() {
    return quitRequested.load();
}
void Application::ResetQuit() {
    quitRequested.store(false);
}

}  // namespace platform
