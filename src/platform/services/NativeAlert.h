#pragma once
// Modal alert dialogs, as the desktop build stands in for the native ones.
//
// Show queues an alert; the front-end draws the first one waiting (Current) and answers it
// with the button the player chose, which calls the alert's handler and brings up the next.
// Alerts queue rather than stack because a native dialog is modal: a second one waits for
// the first. Headless nothing draws them, so an alert stays until a test or the bot answers
// it. Main thread only; handlers run on it, from Answer.
//
// The screens' dialogs have one shape: a title, a message, an optional action button and a
// cancel button, the action first and the cancel last (ShowAction, ShowDismiss). Cancel()
// answers with the last button, as Escape does in the window.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct AlertDialog {
    std::uint64_t id = 0;  // tells apart two alerts with the same text
    std::string title;
    std::string message;
    std::vector<std::string> buttons;  // never empty; by convention the action first

    // The cancel button: the last.
    int CancelButton() const { return static_cast<int>(buttons.size()) - 1; }
};

class NativeAlert {
public:
    // An alert without buttons could never be closed: it gets an "OK" (logged).
    static void Show(std::string title, std::string message, std::vector<std::string> buttons,
                     std::function<void(int)> onAnswer = {});

    // A dialog with an action button and a cancel button; each runs its own handler.
    static void ShowAction(std::string title, std::string message, std::string action,
                           std::string cancel, std::function<void()> onAction,
                           std::function<void()> onCancel = {});
    // A message with its one cancel button ("Ok").
    static void ShowDismiss(std::string title, std::string message, std::string cancel,
                            std::function<void()> onCancel = {});

    // The alert showing, or null.
    static const AlertDialog* Current();
    // Closes the current alert with a button index and calls its handler, after which the
    // next alert (if any) is current. No alert or an index it has not is logged and ignored.
    static void Answer(int button);
    // Answers the current alert with its cancel button; with none showing, logs and ignores.
    static void Cancel();
    // Alerts not answered yet, the one showing included.
    static std::size_t Pending();

    static void Reset();
};

}  // namespace platform
