#pragma once
// Turns SDL events into the engine's input: keys and axes into platform::Input, the mouse into
// the EventSystem's pointer, window size changes into the canvases' screen size, the close
// button into Application::Quit.
//
// Keys are read by scancode, so W A S D sit under the same fingers on every keyboard layout.
// A game controller's left stick drives the axes; its A button is "A" and the interact key
// (E), X is "X" and attack (Space), Start is "Start" and Escape. The pointer is reported in
// the renderer's output pixels, the space the canvases map to the screen (with their bars):
// on a dense display window coordinates are scaled up to them.
//
// The debug overlay shares the mouse: a press on one of its sliders (as last drawn) belongs
// to it until the release, and the game's UI sees neither the press nor the moves, so dragging
// a slider never clicks what lies under it. FeedDebugGui hands the overlay the pointer once a
// rendered frame; a press released before a frame is still shown to the overlay once.
//
// UI screens take the keys first (platform::UiNavigation): the arrows, Enter and Escape, and
// on a controller the d-pad, left-stick flicks (both repeating while held, see
// ControllerNavigation), A and B, become navigation intents. A press the screen takes never
// reaches the game, nor does its release or the keyboard's repeats of it. The screen takes
// them only while it has a control that can take the focus and, for Escape and B, a back
// button: during a day the gameplay screen has neither (its on-screen buttons are not
// navigable), so the arrows walk the guard, A acts and Escape pauses as before; the pause,
// briefing, task and result cards are navigated while they show, and Escape on one without a
// back button still reaches the game. While a screen is navigated the stick steers the focus,
// not the guard. Start is never an intent: it stays the game's pause.
//
// The device in use (platform::Input::Device) follows the player's hands: a key or a mouse
// click makes it the keyboard, a controller's button or a stick pushed past the dead zone that
// controller (with its layout from SDL's controller type), a finger on the screen touch. The
// mouse events SDL makes up from touches do not count as the mouse.
//
// While a native alert or the share sheet shows, input is modal: Enter (or the controller's A)
// answers the alert's first button (the sheet's Copy), or the focused one once the arrows (the
// d-pad, the stick) have moved the focus over its buttons, and Escape (or Start, or B) its last
// (the sheet's Cancel), the alert before the sheet, which it covers; no other key or button reaches
// the game, held ones are let go, and a press reaches the UI only when it lands on a modal canvas
// (the alert's card and its buttons; see Renderer::kModalSortingOrder); the debug overlay gets no
// pointer. A full-screen test ad (TestAdOverlay) is modal the same way and covers the cards:
// while it shows, Enter and Escape (A, B and Start) close it once its close control is there,
// and do nothing before.

#include <functional>
#include <map>
#include <set>

#include <SDL.h>
#include <glm/glm.hpp>

#include "desktop/ControllerNavigation.h"
#include "platform/input/Input.h"
#include "platform/ui/NavigationIntent.h"

namespace desktop {

class InputPump {
public:
    // Stick tilts below this read as centred, so a worn stick does not walk the guard.
    static constexpr float kStickDeadZone = 0.2f;

    explicit InputPump(SDL_Renderer* renderer = nullptr);
    ~InputPump();
    InputPump(const InputPump&) = delete;
    InputPump& operator=(const InputPump&) = delete;

    // Handles every event SDL has waiting, then sends the controller's focus repeats now due.
    void Pump();
    void Handle(const SDL_Event& event);
    // The controller's focus repeats due at `now` (SDL milliseconds); Pump calls it.
    void Tick(Uint32 now) { controllerNavigation_.Tick(now); }

    // Gives platform::DebugGui this frame's pointer; call once a frame, before its Collect.
    void FeedDebugGui();
    // The last pointer position, in output pixels; (-1, -1) before the mouse moved.
    glm::vec2 Pointer() const { return pointer_; }

    // How prompts should name a controller's buttons, from SDL's guess at what it is.
    static platform::ControllerLayout LayoutOf(SDL_GameControllerType type);

    // Called on F11 (the window switches full screen).
    void SetFullscreenToggle(std::function<void()> toggle) {
        toggleFullscreen_ = std::move(toggle);
    }

private:
    enum class DebugPress { None, Held, Released };

    void HandleKey(const SDL_KeyboardEvent& key);
    bool NavigateByKey(const SDL_KeyboardEvent& key);
    void HandleModalKey(const SDL_KeyboardEvent& key);
    void MoveFocus(platform::NavigationIntent direction);
    void HandlePointer(const SDL_Event& event);
    bool Modal();
    void HandleWindow(const SDL_WindowEvent& window);
    void HandleControllerButton(const SDL_ControllerButtonEvent& button);
    void HandleModalControllerButton(const SDL_ControllerButtonEvent& button);
    void HandleControllerAxis(const SDL_ControllerAxisEvent& axis);
    void OpenController(int deviceIndex);
    void CloseController(SDL_JoystickID id);
    glm::vec2 ToOutputPixels(int x, int y) const;
    void UpdateScreenSize(int windowWidth, int windowHeight);
    void ReleaseEverything();
    void UseDevice(platform::InputDevice device,
                   platform::ControllerLayout layout = platform::ControllerLayout::Xbox);
    void UseController(SDL_JoystickID id);

    SDL_Renderer* renderer_;
    std::function<void()> toggleFullscreen_;
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    glm::vec2 pointer_{-1.0f, -1.0f};
    DebugPress debugPress_ = DebugPress::None;
    // What was last reported, so a stream of events reports a change once.
    platform::InputDevice device_ = platform::InputDevice::Keyboard;
    platform::ControllerLayout layout_ = platform::ControllerLayout::Xbox;
    bool modal_ = false;  // an ad, alert or share sheet showed at the last event
    ControllerNavigation controllerNavigation_;
    glm::vec2 stick_{0.0f, 0.0f};  // the left stick, y up, dead zone applied
    // Keys and controller buttons whose press a screen took: their releases are its too.
    std::set<SDL_Scancode> navigationKeys_;
    std::set<Uint8> navigationButtons_;
};

}  // namespace desktop
