#pragma once
// What the running program is: product identity, platform, frame-rate target and quitting.
//
// The kit asks these questions of the engine; on the desktop most answers are fixed. The
// platform can be changed so tests can drive code that behaves differently per platform.

#include <string_view>

#include "platform/core/Event.h"

namespace platform {

enum class RuntimePlatform {
    LinuxPlayer,
    Android,
    IPhonePlayer,
    WebGLPlayer,
    WindowsPlayer,
    OSXPlayer,
    EditorLinux,
};

std::string_view ToString(RuntimePlatform platform);

class Application {
public:
    static constexpr int kUncapped = -1;

    // The build's version ("0.1.0"), taken from the project version.
    static std::string_view Version();
    static std::string_view ProductName() { return "Cellblock Shift"; }
    static std::string_view Identifier() { return "com.quorlane.cellblockshift"; }
    static std::string_view CompanyName() { return "Quorlane"; }

    // LinuxPlayer unless a test says otherwise.
    static RuntimePlatform Platform();
    static void SetPlatform(RuntimePlatform platform);
    // There is no editor; the desktop game and the headless runs are both players.
    static bool IsEditor() { return false; }

    // Frames per second the loop aims for; kUncapped (also any value <= 0) runs flat out.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    // Opens an http or https address in the desktop's handler (see UrlOpener); anything else
    // is refused with a log line. True when the handler started.
    static bool OpenURL(std::string_view url);

    // The application went to the background (true) or came back to the front (false), as a
    // phone reports it. The front-end calls ReportPause; listeners hear only changes. Main
    // thread only.
    static Event<bool>& OnApplicationPause();
    static void ReportPause(bool paused);
    static bool IsPaused();
    // Back to running in the front, with no listeners (tests; a run starts so).
    static void ResetPause();

    // Asks the frame loop to stop after the current frame. Safe from any thread and from a
    // signal handler.
    static void Quit();
    static bool QuitRequested();
    static void ResetQuit();
};

}  // namespace platform
