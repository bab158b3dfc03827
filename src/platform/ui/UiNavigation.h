#pragma once
// Keyboard and controller focus for UI screens: which control has the focus, where a direction
// moves it, and what submit and cancel press. The front-end reports intents (NavigationIntent)
// and hands an intent to the game only when Navigate says the screen did not take it.
//
// The screen: the focus candidates are the Selectables (buttons, sliders) that are navigable,
// interactable and reachable, that is, a click at the centre of their rectangle would reach
// them (on screen, nothing covering them: a modal card's dimmed backdrop hides what lies under
// it), all on the topmost canvas that has any. So a canvas drawn over the others (a native
// alert's) takes the keys first. With no candidate there is no screen to navigate and every
// intent is left to the game: during a day the gameplay screen shows only its on-screen key
// stand-ins, which are not navigable, so the arrows still walk the guard and Escape pauses.
//
// Moving: from the focused control's centre, the candidates whose centre lies ahead in the
// pressed direction (screen pixels) compete, and the one with the least distance along the
// direction plus twice the distance across it wins; a tie goes to the higher, then the more
// left one. With nothing ahead the focus stays: it never wraps. A focused control may take the
// move itself (a slider along its axis).
//
// Showing the focus: nothing is focused until the keys are used. An intent on a screen with
// nothing focused puts the focus on its first control, the one carrying DefaultFocus or else
// the top-left-most (the highest centre; among centres within kRowTolerance pixels of that
// height, the leftmost), and does nothing more. Once an intent has come, a screen that
// replaces the focused control's (its card closed, the next came up) shows its first control
// focused at once, until a pointer press hands the screens back to the mouse. The pointer
// entering a navigable control moves the focus to it.
//
// Submit presses the focused control as a click would. Cancel presses the topmost candidate
// that carries BackButton; when the screen has none, cancel is left to the game (Escape still
// pauses a day whose panel has no way back).

#include <vector>

#include "platform/core/Ref.h"
#include "platform/ui/NavigationIntent.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Canvas;

class UiNavigation {
public:
    // Centres closer in height than this, in screen pixels, count as one row.
    static constexpr float kRowTolerance = 4.0f;

    // True when the screen took the intent; false leaves it to the game.
    static bool Navigate(NavigationIntent intent);

    // The focused control, as the front-end draws it; null while nothing shows the focus.
    static Selectable* Focused();
    // Puts the focus on a candidate (a screen's own choice); false, and no change, otherwise.
    static bool Focus(Selectable* control);
    // The controls that can take the focus now, in draw order; empty when no screen is
    // navigated.
    static std::vector<Selectable*> Candidates();
    // The canvas those candidates are on, or null.
    static Canvas* ScreenCanvas();

    // From the EventSystem.
    static void PointerEntered(Selectable& control);
    static void PointerPressed() { engaged_ = false; }

    static void Reset();

private:
    static Selectable* Resolve(const std::vector<Selectable*>& candidates);
    static void Move(NavigationIntent direction, Selectable& from,
                     const std::vector<Selectable*>& candidates);
    static bool Cancel(const std::vector<Selectable*>& candidates);

    static inline Ref<Selectable> focused_;
    static inline bool engaged_ = false;  // an intent came since the last pointer press
};

}  // namespace platform
