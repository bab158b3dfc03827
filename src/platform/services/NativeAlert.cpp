/*
 * Holds alerts in a first-in, first-out queue whose front is the one showing. ShowAction and
 * ShowDismiss wrap their handlers into one that takes a button index and pass it to Show; Cancel
 * turns into an index for Answer. Answer is thus the one way an alert leaves the queue with its
 * handler called, and the next alert then becomes current by itself.
 */
#include "platform/services/NativeAlert.h"

#include <deque>
#include <utility>

#include "platform/core/Log.h"

namespace platform {
namespace {

struct QueuedAlert {
    AlertDialog dialog;
    std::function<void(int)> onAnswer;
};

struct AlertState {
    std::deque<QueuedAlert> queue;
    // Starts at 1, so a queued alert does not carry the default id 0 of an AlertDialog.
    std::uint64_t nextId = 1;
};

AlertState& State() {
    static AlertState state;
    return state;
}

}  // namespace

void NativeAlert::Show(std::string title, std::string message, std::vector<std::string> buttons,
                       std::function<void(int)> onAnswer) {
    if (buttons.empty()) {
        Log::Warning("Alert '" + title + "' has no buttons; it gets an OK");
        buttons.emplace_back("OK");
    }
    AlertState& state = State();
    Log::Info("Alert: " + title);
    state.queue.push_back(QueuedAlert{
        AlertDialog{state.nextId++, std::move(title), std::move(message), std::move(buttons)},
        std::move(onAnswer)});
}

void NativeAlert::ShowAction(std::string title, std::string message, std::string action,
                             std::string cancel, std::function<void()> onAction,
                             std::function<void()> onCancel) {
    Show(std::move(title), std::move(message), {std::move(action), std::move(cancel)},
         [onAction = std::move(onAction), onCancel = std::move(onCancel)](int button) {
             // Button 0 is the action because it is listed first above; index 1, the last of the
             // two, is what Cancel sends.
             const std::function<void()>& handler = button == 0 ? onAction : onCancel;
             if (handler) handler();
         });
}

void NativeAlert::ShowDismiss(std::string title, std::string message, std::string cancel,
                              std::function<void()> onCancel) {
    Show(std::move(title), std::move(message), {std::move(cancel)},
         [onCancel = std::move(onCancel)](int) {
             if (onCancel) onCancel();
         });
}

const AlertDialog* NativeAlert::Current() {
    const AlertState& state = State();
    // The pointer refers into the queue: alerts added behind it leave it valid, but answering this
    // alert or Reset ends its life.
    return state.queue.empty() ? nullptr : &state.queue.front().dialog;
}

void NativeAlert::Answer(int button) {
    AlertState& state = State();
    if (state.queue.empty()) {
        Log::Warning("An alert was answered while none shows");
        return;
    }
    const AlertDialog& shown = state.queue.front().dialog;
    // A wrong index leaves the alert showing, so it can still be answered.
    if (button < 0 || button >= static_cast<int>(shown.buttons.size())) {
        Log::Warning("Alert '" + shown.title + "' has no button " + std::to_string(button));
        return;
    }
    // Off the queue before the handler runs: it may show another alert or answer the next.
    QueuedAlert answered = std::move(state.queue.front());
    // This destroys the element that the reference to the shown dialog points to; from here on
    // only the moved-out copy may be used.
    state.queue.pop_front();
    Log::Info("Alert '" + answered.dialog.title +
              "' answered: " + answered.dialog.buttons[static_cast<std::size_t>(button)]);
    if (answered.onAnswer) answered.onAnswer(button);
}

void NativeAlert::Cancel() {
    const AlertDialog* shown = Current();
    // With no alert showing, the 0 is a mere placeholder: Answer finds the queue empty and logs
    // that.
    Answer(shown ? shown->CancelButton() : 0);
}

std::size_t NativeAlert::Pending() {
    return State().queue.size();
}

void NativeAlert::Reset() {
    // Waiting alerts are dropped without calling their handlers, and ids start again at 1.
    State() = AlertState{};
}

}  // namespace platform
