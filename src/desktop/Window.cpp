/*
 * Owns one SDL window from Open, which returns null with the error logged if it cannot be created,
 * to the destructor. Size and full-screen state are not stored but asked of SDL on each call, so
 * they stay right when the user resizes the window.
 */
#include "desktop/Window.h"

#include <string>

#include <SDL.h>

#include "platform/core/Log.h"

namespace desktop {

std::unique_ptr<Window> Window::Open(const WindowConfig& config) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // The desktop variant covers the screen without changing its video mode.
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          config.width, config.height, flags);
    if (!window) {
        platform::Log::Error(std::string("The window cannot be opened: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, 320, 180);
    return std::unique_ptr<Window>(new Window(window));
}

Window::~Window() {
    SDL_DestroyWindow(window_);
}

unsigned Window::id() const {
    return SDL_GetWindowID(window_);
}

// These are window units, not pixels: with high DPI allowed, the renderer's output may be larger.
glm::ivec2 Window::Size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

bool Window::IsFullscreen() const {
    // The desktop full-screen flag contains this bit, so the test covers both kinds.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::SetFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        platform::Log::Warning(std::string("Full screen cannot be switched: ") + SDL_GetError());
}

}  // namespace desktop
