// SDL's own functions, defined here with SDL's signatures (its headers check them) and
// forwarded to the library SdlLibrary opens: the front-end calls SDL as if it were linked,
// while the program itself never names libSDL2 and a headless run never maps it.
//
// Each function is here because the front-end calls it; with one missing the link fails
// naming it. Add it to CELLBLOCK_SDL_FUNCTIONS and here.

#include <SDL.h>

#include "desktop/SdlLibrary.h"

namespace {

// Every forwarder reaches SDL through this table. Required loads the library on the first call and
// afterwards only reads an atomic pointer; when loading fails it logs and aborts, so no forwarder
// has to handle a missing table. Code that must survive without SDL has to ask SdlLibrary::Get
// before it makes any SDL call.
const desktop::SdlApi& Sdl() {
    return desktop::SdlLibrary::Required();
}

}  // namespace

extern "C" {

// Start and errors.
int SDL_Init(Uint32 flags) {
    // The name after the dot is the table's function pointer, bound to the library's symbol of the
    // same name, so this calls the loaded library and does not recurse.
    return Sdl().SDL_Init(flags);
}
int SDL_InitSubSystem(Uint32 flags) {
    // SDL counts starts per subsystem, so each successful call needs its own SDL_QuitSubSystem.
    return Sdl().SDL_InitSubSystem(flags);
}
void SDL_QuitSubSystem(Uint32 flags) {
    Sdl().SDL_QuitSubSystem(flags);
}
void SDL_Quit() {
    // Shuts SDL down but leaves the table loaded, so a later SDL_Init goes through the same
    // library.
    Sdl().SDL_Quit();
}
const char* SDL_GetError() {
    // The text is in SDL's own storage and a later failure may replace it, so copy it to keep it.
    // A failure to load SDL itself is reported by SdlLibrary::LoadError instead.
    return Sdl().SDL_GetError();
}
SDL_bool SDL_SetHintWithPriority(const char* name, const char* value, SDL_HintPriority priority) {
    return Sdl().SDL_SetHintWithPriority(name, value, priority);
}
Uint32 SDL_GetTicks() {
    // Milliseconds in 32 bits wrap after about 49 days; unsigned subtraction of two readings still
    // gives the right interval across the wrap.
    return Sdl().SDL_GetTicks();
}
int SDL_SetClipboardText(const char* text) {
    return Sdl().SDL_SetClipboardText(text);
}

// Window.
SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
    return Sdl().SDL_CreateWindow(title, x, y, w, h, flags);
}
void SDL_DestroyWindow(SDL_Window* window) {
    Sdl().SDL_DestroyWindow(window);
}
Uint32 SDL_GetWindowFlags(SDL_Window* window) {
    return Sdl().SDL_GetWindowFlags(window);
}
Uint32 SDL_GetWindowID(SDL_Window* window) {
    return Sdl().SDL_GetWindowID(window);
}
void SDL_GetWindowSize(SDL_Window* window, int* w, int* h) {
    Sdl().SDL_GetWindowSize(window, w, h);
}
int SDL_SetWindowFullscreen(SDL_Window* window, Uint32 flags) {
    return Sdl().SDL_SetWindowFullscreen(window, flags);
}
void SDL_SetWindowMinimumSize(SDL_Window* window, int min_w, int min_h) {
    Sdl().SDL_SetWindowMinimumSize(window, min_w, min_h);
}

// Renderer and textures.
SDL_Renderer* SDL_CreateRenderer(SDL_Window* window, int index, Uint32 flags) {
    return Sdl().SDL_CreateRenderer(window, index, flags);
}
SDL_Renderer* SDL_CreateSoftwareRenderer(SDL_Surface* surface) {
    // The renderer draws straight into the surface's pixels without owning it, so the surface must
    // outlive the renderer.
    return Sdl().SDL_CreateSoftwareRenderer(surface);
}
void SDL_DestroyRenderer(SDL_Renderer* renderer) {
    // Also frees the textures made by this renderer, so destroy those held elsewhere before this
    // call, not after it.
    Sdl().SDL_DestroyRenderer(renderer);
}
int SDL_GetRendererInfo(SDL_Renderer* renderer, SDL_RendererInfo* info) {
    return Sdl().SDL_GetRendererInfo(renderer, info);
}
int SDL_GetRendererOutputSize(SDL_Renderer* renderer, int* w, int* h) {
    return Sdl().SDL_GetRendererOutputSize(renderer, w, h);
}
SDL_Window* SDL_RenderGetWindow(SDL_Renderer* renderer) {
    return Sdl().SDL_RenderGetWindow(renderer);
}
int SDL_RenderClear(SDL_Renderer* renderer) {
    return Sdl().SDL_RenderClear(renderer);
}
int SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices,
                       int num_vertices, const int* indices, int num_indices) {
    // With null indices the vertices are taken in order, three to a triangle; with a null texture
    // the triangles are filled from the vertex colours alone.
    return Sdl().SDL_RenderGeometry(renderer, texture, vertices, num_vertices, indices,
                                    num_indices);
}
void SDL_RenderPresent(SDL_Renderer* renderer) {
    Sdl().SDL_RenderPresent(renderer);
}
int SDL_RenderReadPixels(SDL_Renderer* renderer, const SDL_Rect* rect, Uint32 format, void* pixels,
                         int pitch) {
    // Reads the current render target, the whole of it for a null rect. The pitch is the
    // destination's row length in bytes: 1280 pixels of 4 bytes need 5120.
    return Sdl().SDL_RenderReadPixels(renderer, rect, format, pixels, pitch);
}
int SDL_SetRenderDrawBlendMode(SDL_Renderer* renderer, SDL_BlendMode blendMode) {
    return Sdl().SDL_SetRenderDrawBlendMode(renderer, blendMode);
}
int SDL_SetRenderDrawColor(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    return Sdl().SDL_SetRenderDrawColor(renderer, r, g, b, a);
}
int SDL_GetRenderDrawColor(SDL_Renderer* renderer, Uint8* r, Uint8* g, Uint8* b, Uint8* a) {
    return Sdl().SDL_GetRenderDrawColor(renderer, r, g, b, a);
}
SDL_bool SDL_RenderTargetSupported(SDL_Renderer* renderer) {
    return Sdl().SDL_RenderTargetSupported(renderer);
}
SDL_Texture* SDL_GetRenderTarget(SDL_Renderer* renderer) {
    return Sdl().SDL_GetRenderTarget(renderer);
}
int SDL_SetRenderTarget(SDL_Renderer* renderer, SDL_Texture* texture) {
    // A null texture sets drawing back to the default target; any other must have been created
    // with target access.
    return Sdl().SDL_SetRenderTarget(renderer, texture);
}
SDL_Texture* SDL_CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h) {
    return Sdl().SDL_CreateTexture(renderer, format, access, w, h);
}
SDL_Texture* SDL_CreateTextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    // Copies the pixels, so the surface stays the caller's and can be freed straight after.
    return Sdl().SDL_CreateTextureFromSurface(renderer, surface);
}
void SDL_DestroyTexture(SDL_Texture* texture) {
    Sdl().SDL_DestroyTexture(texture);
}
int SDL_SetTextureBlendMode(SDL_Texture* texture, SDL_BlendMode blendMode) {
    return Sdl().SDL_SetTextureBlendMode(texture, blendMode);
}
int SDL_SetTextureScaleMode(SDL_Texture* texture, SDL_ScaleMode scaleMode) {
    return Sdl().SDL_SetTextureScaleMode(texture, scaleMode);
}
int SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch) {
    return Sdl().SDL_UpdateTexture(texture, rect, pixels, pitch);
}
void SDL_FreeSurface(SDL_Surface* surface) {
    Sdl().SDL_FreeSurface(surface);
}

// Events and game controllers.
int SDL_PollEvent(SDL_Event* event) {
    return Sdl().SDL_PollEvent(event);
}
void SDL_AddEventWatch(SDL_EventFilter filter, void* userdata) {
    // SDL may run the filter on whichever thread raised the event, so data it shares with the main
    // thread needs to be atomic or locked.
    Sdl().SDL_AddEventWatch(filter, userdata);
}
void SDL_DelEventWatch(SDL_EventFilter filter, void* userdata) {
    // Removes a watch only when both the filter and userdata match those it was added with. An
    // object passed as userdata must do this before it dies.
    Sdl().SDL_DelEventWatch(filter, userdata);
}
SDL_GameController* SDL_GameControllerOpen(int joystick_index) {
    return Sdl().SDL_GameControllerOpen(joystick_index);
}
void SDL_GameControllerClose(SDL_GameController* gamecontroller) {
    Sdl().SDL_GameControllerClose(gamecontroller);
}
SDL_GameController* SDL_GameControllerFromInstanceID(SDL_JoystickID joyid) {
    // Takes the joystick's instance id, not the device index SDL_GameControllerOpen takes; the two
    // numbers can differ once controllers have been plugged in and out.
    return Sdl().SDL_GameControllerFromInstanceID(joyid);
}
SDL_Joystick* SDL_GameControllerGetJoystick(SDL_GameController* gamecontroller) {
    // The joystick still belongs to the controller and must not be closed on its own.
    return Sdl().SDL_GameControllerGetJoystick(gamecontroller);
}
SDL_GameControllerType SDL_GameControllerGetType(SDL_GameController* gamecontroller) {
    return Sdl().SDL_GameControllerGetType(gamecontroller);
}
const char* SDL_GameControllerName(SDL_GameController* gamecontroller) {
    return Sdl().SDL_GameControllerName(gamecontroller);
}
SDL_JoystickID SDL_JoystickInstanceID(SDL_Joystick* joystick) {
    return Sdl().SDL_JoystickInstanceID(joystick);
}

// Sound.
SDL_AudioDeviceID SDL_OpenAudioDevice(const char* device, int iscapture,
                                      const SDL_AudioSpec* desired, SDL_AudioSpec* obtained,
                                      int allowed_changes) {
    // Failure is 0 here, not a negative number as in many SDL calls; SdlAudioDevice::Open tests
    // for that.
    return Sdl().SDL_OpenAudioDevice(device, iscapture, desired, obtained, allowed_changes);
}
void SDL_CloseAudioDevice(SDL_AudioDeviceID dev) {
    Sdl().SDL_CloseAudioDevice(dev);
}
void SDL_PauseAudioDevice(SDL_AudioDeviceID dev, int pause_on) {
    Sdl().SDL_PauseAudioDevice(dev, pause_on);
}
int SDL_QueueAudio(SDL_AudioDeviceID dev, const void* data, Uint32 len) {
    // SDL copies the data, so the caller may reuse its buffer at once. The length is in bytes, not
    // frames: 1024 stereo float frames are 8192.
    return Sdl().SDL_QueueAudio(dev, data, len);
}
Uint32 SDL_GetQueuedAudioSize(SDL_AudioDeviceID dev) {
    return Sdl().SDL_GetQueuedAudioSize(dev);
}
void SDL_ClearQueuedAudio(SDL_AudioDeviceID dev) {
    Sdl().SDL_ClearQueuedAudio(dev);
}
const char* SDL_GetCurrentAudioDriver() {
    // Null until an audio driver has been started, so ask only after the audio subsystem is up.
    return Sdl().SDL_GetCurrentAudioDriver();
}

}  // extern "C"
