/*
 * Turns SDL events into game input, UI focus moves, pointer events and answers to modal cards.
 * Pump drains the event queue once a frame, and each press is offered in order: to a modal card if
 * one is in reach, then to the screen being navigated, then to the game. Presses that a screen
 * took are remembered in navigationKeys_ and navigationButtons_, so their releases go the same
 * way. Modal is asked before input is routed and drops everything held at the moment a modal comes
 * up.
 */
#include "desktop/InputPump.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "VantorInteractive/Shared/ModalCard.h"
#include "VantorInteractive/Shared/ModalQueue.h"
#include "desktop/Renderer.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/NativeAlert.h"
#include "platform/services/NativeShare.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DebugGui.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiNavigation.h"

namespace desktop {
namespace {

using platform::Input;
using platform::Key;
using platform::NavigationIntent;
using platform::UiNavigation;

// Scancodes name positions on the keyboard, so WASD stays under the same fingers on any layout.
// Both Enter keys give one Key; a code not listed gives nothing and the callers drop it.
std::optional<Key> KeyOf(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_W:
            return Key::W;
        case SDL_SCANCODE_A:
            return Key::A;
        case SDL_SCANCODE_S:
            return Key::S;
        case SDL_SCANCODE_D:
            return Key::D;
        case SDL_SCANCODE_Q:
            return Key::Q;
        case SDL_SCANCODE_E:
            return Key::E;
        case SDL_SCANCODE_R:
            return Key::R;
        case SDL_SCANCODE_F:
            return Key::F;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_F11:
            return Key::F11;
        default:
            return std::nullopt;
    }
}

// Every code listed here must also be in KeyOf, because HandleModalKey drops unmapped keys before
// it asks for an intent.
std::optional<NavigationIntent> IntentOf(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_UP:
            return NavigationIntent::Up;
        case SDL_SCANCODE_DOWN:
            return NavigationIntent::Down;
        case SDL_SCANCODE_LEFT:
            return NavigationIntent::Left;
        case SDL_SCANCODE_RIGHT:
            return NavigationIntent::Right;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return NavigationIntent::Submit;
        case SDL_SCANCODE_ESCAPE:
            return NavigationIntent::Cancel;
        default:
            return std::nullopt;
    }
}

bool IsDirection(NavigationIntent intent) {
    return intent != NavigationIntent::Submit && intent != NavigationIntent::Cancel;
}

// The screen being navigated is the alert's own: its card is up and nothing else is in reach.
bool AlertScreen() {
    const platform::Canvas* canvas = UiNavigation::ScreenCanvas();
    return canvas && canvas->sortingOrder() >= Renderer::kModalSortingOrder;
}

// An alert or share sheet that came up behind a game card waits, hidden, for its turn: until
// then keys and clicks belong to the card the player sees, not to the overlay behind it.
bool OverlayWaits() {
    // The sorting order of the shown card's root canvas tells whose card it is: below
    // kModalSortingOrder it is the game's. AlertOverlay's canvas is one above that order, so its
    // own card does not count as a reason to wait.
    const VantorInteractive::Shared::ModalCard* shown =
        VantorInteractive::Shared::ModalQueue::Shown();
    if (!shown) return false;
    const auto* rect = shown->GetComponent<platform::RectTransform>();
    const platform::Canvas* canvas = rect ? rect->rootCanvas() : nullptr;
    return canvas && canvas->sortingOrder() < Renderer::kModalSortingOrder;
}

// A controller button reaches the game twice, as a named button and as the key it stands in for: A
// also sets Key::E.
struct ControllerBinding {
    const char* button;
    Key key;
};

// B has no binding because both button handlers treat it as cancel themselves. A name added here
// must also go into the list in ReleaseEverything, or it could stay held after focus is lost.
std::optional<ControllerBinding> BindingOf(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return ControllerBinding{"A", Key::E};
        case SDL_CONTROLLER_BUTTON_X:
            return ControllerBinding{"X", Key::Space};
        case SDL_CONTROLLER_BUTTON_START:
            return ControllerBinding{"Start", Key::Escape};
        default:
            return std::nullopt;
    }
}

// A press here belongs to the debug overlay: it lands on one of the sliders last drawn.
bool DebugOverlayCatches(glm::vec2 point) {
    for (const platform::DebugGuiCommand& c : platform::DebugGui::Commands())
        if (c.kind == platform::DebugGuiCommand::Kind::VerticalSlider && c.rect.Contains(point))
            return true;
    return false;
}

// A press here may go to the UI while an alert shows: it lands on a modal canvas. The check
// holds even before the alert's card is built, so a click then cannot reach the game.
bool ModalCanvasCatches(glm::vec2 point) {
    platform::Graphic* graphic = platform::EventSystem::Raycast(point).graphic;
    const platform::RectTransform* rect = graphic ? graphic->rectTransform() : nullptr;
    const platform::Canvas* canvas = rect ? rect->rootCanvas() : nullptr;
    return canvas && canvas->sortingOrder() >= Renderer::kModalSortingOrder;
}

// The key answers the card on top: a shown ad, then the alert, which draws over the share sheet,
// else the sheet.
// The action key presses the focused button once the focus shows on the card.
void AnswerModal(bool first) {
    using platform::AdNetwork;
    using platform::NativeAlert;
    using platform::NativeShare;
    // A full-screen ad covers every card: either key closes it, once its close control shows.
    if (AdNetwork::ShownAd()) {
        if (AdNetwork::IsCloseAvailable()) AdNetwork::CloseShownAd();
        // Returns even while the ad cannot be closed yet, so the key does not answer a card hidden
        // under it.
        return;
    }
    // With the focus on the second button, Enter must press that one; the fixed answer 0 below is
    // for when no focus shows on the card.
    if (first && AlertScreen() && UiNavigation::Focused()) {
        UiNavigation::Navigate(NavigationIntent::Submit);
        return;
    }
    if (NativeAlert::Current()) {
        if (first) {
            NativeAlert::Answer(0);
        } else {
            NativeAlert::Cancel();
        }
    } else if (NativeShare::Current()) {
        if (first) {
            NativeShare::Copy();
        } else {
            NativeShare::Cancel();
        }
    }
}

// Maps the raw range to -1..1. The raw minimum, -32768, gives slightly less than -1, hence the
// clamp. Values past the dead zone are not rescaled, so the result jumps from 0 straight to the
// dead zone's edge.
float StickValue(Sint16 raw) {
    float value = static_cast<float>(raw) / 32767.0f;
    return std::abs(value) < InputPump::kStickDeadZone ? 0.0f : std::clamp(value, -1.0f, 1.0f);
}

}  // namespace

// Controller moves go through MoveFocus, so repeats sent from Tick obey the modal check as well.
// The callback holds `this`, so the pump must stay at one address.
InputPump::InputPump(SDL_Renderer* renderer)
    : renderer_(renderer), controllerNavigation_([this](NavigationIntent d) { MoveFocus(d); }) {}

InputPump::~InputPump() {
    for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
}

void InputPump::Pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
    // Ticks after the events, so a direction let go in this batch does not repeat once more.
    // SDL_GetTicks runs on the same clock as the event timestamps.
    Tick(SDL_GetTicks());
}

// More than a query: the first call that finds a modal up also releases all held input. Handlers
// therefore call it before they read state that ReleaseEverything clears.
bool InputPump::Modal() {
    const bool overlay = platform::NativeAlert::Current() || platform::NativeShare::Current();
    // An ad is modal at once, whereas an alert or share sheet counts only when no game card is
    // shown ahead of it.
    bool modal = platform::AdNetwork::ShownAd() || (overlay && !OverlayWaits());
    // Whatever was held when the alert came up would otherwise stay held behind it.
    if (modal && !modal_) ReleaseEverything();
    modal_ = modal;
    return modal;
}

void InputPump::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            platform::Application::Quit();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(event.key);
            break;
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            HandlePointer(event);
            break;
        case SDL_WINDOWEVENT:
            HandleWindow(event.window);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device `which` is a device index; for a removed one it is the
            // joystick's instance id, which is what controllers_ is keyed by.
            OpenController(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            CloseController(event.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            HandleControllerButton(event.cbutton);
            break;
        case SDL_CONTROLLERAXISMOTION:
            HandleControllerAxis(event.caxis);
            break;
        case SDL_FINGERDOWN:
            // A touch is only noted as the device in use here; clicks are handled from mouse
            // events.
            UseDevice(platform::InputDevice::Touch);
            break;
        default:
            break;
    }
}

void InputPump::HandlePointer(const SDL_Event& event) {
    const bool motion = event.type == SDL_MOUSEMOTION;
    if (!motion && event.button.button != SDL_BUTTON_LEFT) return;
    // SDL marks the mouse events it makes from touches with SDL_TOUCH_MOUSEID. Without this test
    // each tap would switch the device from touch back to keyboard.
    if (event.type == SDL_MOUSEBUTTONDOWN && event.button.which != SDL_TOUCH_MOUSEID)
        UseDevice(platform::InputDevice::Keyboard);
    pointer_ = motion ? ToOutputPixels(event.motion.x, event.motion.y)
                      : ToOutputPixels(event.button.x, event.button.y);
    // Asked before debugPress_ is read, since a modal that has just come up resets it.
    const bool modal = Modal();
    if (motion) {
        // While a slider is dragged the UI is not told of the motion, but pointer_ still follows
        // for FeedDebugGui.
        if (debugPress_ != DebugPress::Held) platform::EventSystem::PointerMove(pointer_);
    } else if (event.type == SDL_MOUSEBUTTONDOWN) {
        if (modal) {
            // A press that misses the modal canvases is swallowed here instead of reaching the
            // game's UI.
            if (ModalCanvasCatches(pointer_)) platform::EventSystem::PointerDown(pointer_);
        } else if (DebugOverlayCatches(pointer_)) {
            debugPress_ = DebugPress::Held;
            // Nothing of the game's stays highlighted under a slider being dragged.
            platform::EventSystem::PointerMove({-1.0f, -1.0f});
        } else {
            platform::EventSystem::PointerDown(pointer_);
        }
    } else if (debugPress_ == DebugPress::Held) {
        // Released, not None: a press and release pumped in the same frame must still be seen as
        // down once by the debug overlay.
        debugPress_ = DebugPress::Released;
    } else {
        platform::EventSystem::PointerUp(pointer_);
    }
}

// Hands the debug overlay its pointer after the frame's events. Call it once a frame, because it
// uses up the Released state: a quick click gives down on this call and up on the next. Under a
// modal the pointer is put off screen and up.
void InputPump::FeedDebugGui() {
    if (Modal()) {
        platform::DebugGui::SetPointer({-1.0f, -1.0f}, false);
        return;
    }
    platform::DebugGui::SetPointer(pointer_, debugPress_ != DebugPress::None);
    if (debugPress_ == DebugPress::Released) debugPress_ = DebugPress::None;
}

void InputPump::HandleKey(const SDL_KeyboardEvent& key) {
    if (key.type == SDL_KEYDOWN && !key.repeat) UseDevice(platform::InputDevice::Keyboard);
    if (Modal()) {
        HandleModalKey(key);
        return;
    }
    // The screen has first claim on a key. Repeats stop here, as the game is told of a press once
    // and of its release once.
    if (NavigateByKey(key) || key.repeat) return;
    std::optional<Key> mapped = KeyOf(key.keysym.scancode);
    if (!mapped) return;
    bool down = key.type == SDL_KEYDOWN;
    Input::SetKey(*mapped, down);
    if (*mapped == Key::F11 && down && toggleFullscreen_) toggleFullscreen_();
}

// True when the key belongs to the screen: its press was taken, or it is the release or a
// repeat of a press that was. Held arrows move the focus at the keyboard's repeat rate.
bool InputPump::NavigateByKey(const SDL_KeyboardEvent& key) {
    const SDL_Scancode code = key.keysym.scancode;
    // The release follows its press. If the game got the press of Down and a screen opened
    // meanwhile, the code is not in the set, so the release still reaches the game.
    if (key.type == SDL_KEYUP) return navigationKeys_.erase(code) > 0;
    std::optional<NavigationIntent> intent = IntentOf(code);
    if (!intent) return false;
    if (key.repeat) {
        // A key already held when the screen opened is not in the set, so its repeats do not move
        // the focus. A held Enter or Escape is in the set but acts once, as only directions
        // repeat.
        if (!navigationKeys_.count(code)) return false;
        if (IsDirection(*intent)) UiNavigation::Navigate(*intent);
        return true;
    }
    // False means no screen took the press; HandleKey then passes it to the game.
    if (!UiNavigation::Navigate(*intent)) return false;
    navigationKeys_.insert(code);
    return true;
}

void InputPump::HandleModalKey(const SDL_KeyboardEvent& key) {
    std::optional<Key> mapped = KeyOf(key.keysym.scancode);
    if (!mapped) return;
    // Releases still count, so nothing stays held past the alert.
    if (key.type == SDL_KEYUP) {
        navigationKeys_.erase(key.keysym.scancode);
        Input::SetKey(*mapped, false);
        return;
    }
    std::optional<NavigationIntent> intent = IntentOf(key.keysym.scancode);
    // Comes before the repeat check so held arrows keep moving the focus, while a held Enter
    // cannot go on to answer the next alert.
    if (intent && IsDirection(*intent)) MoveFocus(*intent);
    if (key.repeat) return;
    if (*mapped == Key::Enter) AnswerModal(true);
    if (*mapped == Key::Escape) AnswerModal(false);
    if (*mapped == Key::F11 && toggleFullscreen_) toggleFullscreen_();
}

// While an alert shows, the focus moves only over its own buttons.
void InputPump::MoveFocus(NavigationIntent direction) {
    // A share sheet or ad in front leaves the focus where it is, unless the screen being navigated
    // is itself on a modal canvas.
    if (Modal() && !AlertScreen()) return;
    UiNavigation::Navigate(direction);
}

void InputPump::HandleWindow(const SDL_WindowEvent& window) {
    switch (window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateScreenSize(window.data1, window.data2);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            ReleaseEverything();
            break;
        case SDL_WINDOWEVENT_LEAVE:
            // A point off the screen, so nothing stays highlighted once the pointer has left.
            platform::EventSystem::PointerMove({-1.0f, -1.0f});
            break;
        // A minimised window is the desktop's app sent to the background, as a phone pauses it.
        case SDL_WINDOWEVENT_MINIMIZED:
            platform::Application::ReportPause(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            platform::Application::ReportPause(false);
            break;
        default:
            break;
    }
}

// The canvas is measured in output pixels, which can outnumber window units on a high-density
// display: a 1280x720 window may have a 2560x1440 output. Without a renderer the window's size is
// used. A size of zero is ignored and the last one stays.
void InputPump::UpdateScreenSize(int windowWidth, int windowHeight) {
    int w = windowWidth, h = windowHeight;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w > 0 && h > 0) platform::Canvas::SetScreenSize(w, h);
}

// Keys held when the window loses focus would never see their release.
void InputPump::ReleaseEverything() {
    // Sets just the keys that are down, so no release is sent for a key nobody held.
    for (int k = 0; k < static_cast<int>(Key::Count); ++k)
        if (Input::GetKey(static_cast<Key>(k))) Input::SetKey(static_cast<Key>(k), false);
    for (const char* name : {"A", "X", "Start"})
        if (Input::GetButton(name)) Input::SetButton(name, false);
    // SDL reports an axis when it changes, so a stick still tilted counts again from its next
    // movement.
    stick_ = glm::vec2(0.0f);
    Input::SetAnalog(platform::Axis::Horizontal, 0.0f);
    Input::SetAnalog(platform::Axis::Vertical, 0.0f);
    platform::EventSystem::Reset();
    debugPress_ = DebugPress::None;
    controllerNavigation_.Release();
    // Presses forgotten here no longer claim their releases; a late one goes to Input as an
    // ordinary key up.
    navigationKeys_.clear();
    navigationButtons_.clear();
}

void InputPump::HandleControllerButton(const SDL_ControllerButtonEvent& button) {
    const bool down = button.type == SDL_CONTROLLERBUTTONDOWN;
    if (down) UseController(button.which);
    // The d-pad goes first because it works on alerts and screens alike; MoveFocus decides whether
    // the move is allowed.
    if (controllerNavigation_.DpadButton(button.button, down, button.timestamp)) return;
    if (Modal()) {
        HandleModalControllerButton(button);
        return;
    }
    if (button.button == SDL_CONTROLLER_BUTTON_B) {
        if (down) UiNavigation::Navigate(NavigationIntent::Cancel);
        return;
    }
    std::optional<ControllerBinding> binding = BindingOf(button.button);
    if (!binding) return;
    // The screen took this button's press, so the game must not see a release without one.
    if (!down && navigationButtons_.erase(button.button)) return;
    // A submits on the screen if there is one to take it, and otherwise falls through to the game
    // as "A" and Key::E.
    if (down && button.button == SDL_CONTROLLER_BUTTON_A &&
        UiNavigation::Navigate(NavigationIntent::Submit)) {
        navigationButtons_.insert(button.button);
        return;
    }
    Input::SetButton(binding->button, down);
    Input::SetKey(binding->key, down);
}

void InputPump::HandleModalControllerButton(const SDL_ControllerButtonEvent& button) {
    std::optional<ControllerBinding> binding = BindingOf(button.button);
    if (button.type == SDL_CONTROLLERBUTTONUP) {
        navigationButtons_.erase(button.button);
        // Releases still reach Input under a modal; B and other unbound buttons have nothing to
        // release there.
        if (binding) {
            Input::SetButton(binding->button, false);
            Input::SetKey(binding->key, false);
        }
        return;
    }
    if (button.button == SDL_CONTROLLER_BUTTON_A) AnswerModal(true);
    if (button.button == SDL_CONTROLLER_BUTTON_START || button.button == SDL_CONTROLLER_BUTTON_B)
        AnswerModal(false);
}

void InputPump::HandleControllerAxis(const SDL_ControllerAxisEvent& axis) {
    switch (axis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            stick_.x = StickValue(axis.value);
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            // The stick reads negative when pushed away from the player: that is up.
            stick_.y = -StickValue(axis.value);
            break;
        default:
            return;
    }
    // A stick at rest or drifting inside the dead zone does not take over as the device in use.
    if (stick_ != glm::vec2(0.0f)) UseController(axis.which);
    // Runs before the modal check, so the stick can move the focus over an alert's buttons.
    controllerNavigation_.Stick(stick_, axis.timestamp);
    if (Modal()) return;
    // While a screen is up the stick moves the focus, so the game is sent zero and the character
    // does not walk behind it.
    const glm::vec2 walk = UiNavigation::ScreenCanvas() ? glm::vec2(0.0f) : stick_;
    Input::SetAnalog(platform::Axis::Horizontal, walk.x);
    Input::SetAnalog(platform::Axis::Vertical, walk.y);
}

void InputPump::OpenController(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        platform::Log::Warning(std::string("A game controller cannot be opened: ") +
                               SDL_GetError());
        return;
    }
    // Device indexes shift as pads come and go; the instance id stays with this connection and is
    // what later events carry.
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (controllers_.count(id)) {
        SDL_GameControllerClose(controller);  // opened twice: SDL counts references
        return;
    }
    controllers_[id] = controller;
    const char* name = SDL_GameControllerName(controller);
    platform::Log::Info(std::string("Game controller: ") + (name ? name : "unnamed"));
}

void InputPump::CloseController(SDL_JoystickID id) {
    auto it = controllers_.find(id);
    if (it == controllers_.end()) return;
    SDL_GameControllerClose(it->second);
    controllers_.erase(it);
    // The removed pad may have been holding a direction, which would otherwise go on repeating
    // with no release to end it.
    controllerNavigation_.Release();
}

platform::ControllerLayout InputPump::LayoutOf(SDL_GameControllerType type) {
    using platform::ControllerLayout;
    switch (type) {
        case SDL_CONTROLLER_TYPE_PS3:
        case SDL_CONTROLLER_TYPE_PS4:
        case SDL_CONTROLLER_TYPE_PS5:
            return ControllerLayout::PlayStation;
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR:
            return ControllerLayout::Nintendo;
        default:
            // Most other pads copy the Xbox letters; an unknown one is named like them too.
            return ControllerLayout::Xbox;
    }
}

void InputPump::UseController(SDL_JoystickID id) {
    SDL_GameController* controller = SDL_GameControllerFromInstanceID(id);
    // A pad that SDL no longer has open counts as unknown and gets the Xbox layout.
    const SDL_GameControllerType type =
        controller ? SDL_GameControllerGetType(controller) : SDL_CONTROLLER_TYPE_UNKNOWN;
    UseDevice(platform::InputDevice::Controller, LayoutOf(type));
}

void InputPump::UseDevice(platform::InputDevice device, platform::ControllerLayout layout) {
    // The layout matters only between controllers: going from a PlayStation pad to an Xbox one is
    // reported, a second key press is not.
    if (device == device_ && (device != platform::InputDevice::Controller || layout == layout_))
        return;
    device_ = device;
    layout_ = layout;
    Input::SetDevice(device, layout);
}

// Mouse events come in window units and the UI works in output pixels. With a 1280x720 window and
// a 2560x1440 output, (100, 50) becomes (200, 100). With no window, or one of zero size, the point
// is returned unscaled, which also avoids dividing by zero.
glm::vec2 InputPump::ToOutputPixels(int x, int y) const {
    glm::vec2 point(static_cast<float>(x), static_cast<float>(y));
    SDL_Window* window = renderer_ ? SDL_RenderGetWindow(renderer_) : nullptr;
    if (!window) return point;
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    if (ww <= 0 || wh <= 0) return point;
    return point * glm::vec2(static_cast<float>(ow) / static_cast<float>(ww),
                             static_cast<float>(oh) / static_cast<float>(wh));
}

}  // namespace desktop
