#pragma once
// SDL2, opened with dlopen when the first window (or renderer, or sound device) needs it
// instead of being linked: a headless run never opens a window, and SDL with the fifty-odd
// libraries behind it (X11, Wayland, PulseAudio, ALSA, codecs) was half of a headless start.
//
// The front-end keeps calling SDL by SDL's own names, declared by SDL's headers:
// SdlForwarding.cpp defines each of those functions with C linkage and forwards it through this
// table, so a new SDL call is one line in CELLBLOCK_SDL_FUNCTIONS and one forwarder (the linker
// names the function when it is missing). A program that links SDL2 as well (the tests) gets
// the same library: dlopen of a loaded SDL hands back that copy, and one copy means one state.
//
// The library is never closed again, so a loaded table stays valid to the end of the process.

#include <SDL.h>

#include <string>

// Every SDL function the front-end calls, by its exported name (SDL_LoadBMP, SDL_BlitSurface
// and the other macros would appear here as SDL_LoadBMP_RW, SDL_UpperBlit ...).
#define CELLBLOCK_SDL_FUNCTIONS(X)      \
    X(SDL_AddEventWatch)                \
    X(SDL_ClearQueuedAudio)             \
    X(SDL_CloseAudioDevice)             \
    X(SDL_CreateRenderer)               \
    X(SDL_CreateSoftwareRenderer)       \
    X(SDL_CreateTexture)                \
    X(SDL_CreateTextureFromSurface)     \
    X(SDL_CreateWindow)                 \
    X(SDL_DelEventWatch)                \
    X(SDL_DestroyRenderer)              \
    X(SDL_DestroyTexture)               \
    X(SDL_DestroyWindow)                \
    X(SDL_FreeSurface)                  \
    X(SDL_GameControllerClose)          \
    X(SDL_GameControllerFromInstanceID) \
    X(SDL_GameControllerGetJoystick)    \
    X(SDL_GameControllerGetType)        \
    X(SDL_GameControllerName)           \
    X(SDL_GameControllerOpen)           \
    X(SDL_GetCurrentAudioDriver)        \
    X(SDL_GetError)                     \
    X(SDL_GetQueuedAudioSize)           \
    X(SDL_GetRendererInfo)              \
    X(SDL_GetRendererOutputSize)        \
    X(SDL_GetRenderDrawColor)           \
    X(SDL_GetRenderTarget)              \
    X(SDL_GetTicks)                     \
    X(SDL_GetWindowFlags)               \
    X(SDL_GetWindowID)                  \
    X(SDL_GetWindowSize)                \
    X(SDL_Init)                         \
    X(SDL_InitSubSystem)                \
    X(SDL_JoystickInstanceID)           \
    X(SDL_OpenAudioDevice)              \
    X(SDL_PauseAudioDevice)             \
    X(SDL_PollEvent)                    \
    X(SDL_QueueAudio)                   \
    X(SDL_Quit)                         \
    X(SDL_QuitSubSystem)                \
    X(SDL_RenderClear)                  \
    X(SDL_RenderGeometry)               \
    X(SDL_RenderGetWindow)              \
    X(SDL_RenderPresent)                \
    X(SDL_RenderReadPixels)             \
    X(SDL_RenderTargetSupported)        \
    X(SDL_SetClipboardText)             \
    X(SDL_SetHintWithPriority)          \
    X(SDL_SetRenderDrawBlendMode)       \
    X(SDL_SetRenderDrawColor)           \
    X(SDL_SetRenderTarget)              \
    X(SDL_SetTextureBlendMode)          \
    X(SDL_SetTextureScaleMode)          \
    X(SDL_SetWindowFullscreen)          \
    X(SDL_SetWindowMinimumSize)         \
    X(SDL_UpdateTexture)

namespace desktop {

struct SdlApi {
#define CELLBLOCK_SDL_MEMBER(name) decltype(&::name) name = nullptr;
    CELLBLOCK_SDL_FUNCTIONS(CELLBLOCK_SDL_MEMBER)
#undef CELLBLOCK_SDL_MEMBER
};

class SdlLibrary {
public:
    static constexpr const char* kDefaultFile = "libSDL2-2.0.so.0";

    // The loaded table, opening the library on the first call; null, with the reason (naming
    // the file) in LoadError(), when it cannot be loaded (a later call tries again). Main
    // thread only. Whoever starts SDL (DesktopApp::Open) asks here first.
    static const SdlApi* Get();
    static std::string LoadError();
    // The table for a forwarder. SDL that cannot be loaded by then is a caller that skipped
    // Get(): the program stops with the reason rather than call through a null pointer.
    static const SdlApi& Required();
    // Which file the next attempt opens, replacing a table already loaded: lets a test see the
    // front-end without SDL. Only while nothing of SDL is in use.
    static void UseFile(std::string file);
};

}  // namespace desktop
