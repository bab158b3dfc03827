#pragma once
// The game's window: 1280×720 by default, resizable, switchable to full screen (F11).
//
// SDL's video subsystem must be up before a window opens (DesktopApp does that).

#include <memory>

#include <glm/glm.hpp>

struct SDL_Window;

namespace desktop {

struct WindowConfig {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
};

class Window {
public:
    static constexpr const char* kTitle = "Cellblock Shift";

    // Null, with the reason logged, when no window can be made.
    static std::unique_ptr<Window> Open(const WindowConfig& config);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* handle() const { return window_; }
    unsigned id() const;
    // In window coordinates; the renderer's output may have more pixels on a dense display.
    glm::ivec2 Size() const;

    bool IsFullscreen() const;
    // Desktop full screen, so switching never changes the display mode.
    void SetFullscreen(bool fullscreen);
    void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }

private:
    explicit Window(SDL_Window* window) : window_(window) {}
    SDL_Window* window_;
};

}  // namespace desktop
