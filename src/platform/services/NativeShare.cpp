/*
 * Queues share sheets and closes the front one with a result, by copying its text or by
 * cancelling. Copy and Cancel both end in the internal Answer, which removes the sheet, logs the
 * choice and calls the handler. The clipboard is a replaceable function, with a string in the
 * static state standing in when none is set.
 */
#include "platform/services/NativeShare.h"

#include <deque>
#include <utility>

#include "platform/core/Log.h"

namespace platform {
namespace {

struct QueuedSheet {
    ShareSheet sheet;
    std::function<void(ShareResult)> onResult;
};

struct ShareState {
    std::deque<QueuedSheet> queue;
    std::uint64_t nextId = 1;
    NativeShare::Clipboard clipboard;  // empty: the process's own
    std::string copied;
};

ShareState& State() {
    static ShareState state;
    return state;
}

bool CopyToClipboard(const std::string& text) {
    ShareState& state = State();
    // An installed clipboard decides the outcome by its return value, and the text is then not
    // kept for Copied.
    if (state.clipboard) return state.clipboard(text);
    state.copied = text;
    return true;
}

// Off the queue before the handler runs: it may share again or show an alert.
void Answer(const char* choice, ShareResult result) {
    ShareState& state = State();
    if (state.queue.empty()) {
        Log::Warning(std::string("The share sheet was answered (") + choice + ") while none shows");
        return;
    }
    QueuedSheet answered = std::move(state.queue.front());
    state.queue.pop_front();
    Log::Info(std::string("Share sheet answered: ") + choice + ", " +
              std::string(ToString(result)));
    if (answered.onResult) answered.onResult(result);
}

}  // namespace

std::string_view ToString(ShareResult result) {
    switch (result) {
        case ShareResult::Unknown:
            return "Unknown";
        case ShareResult::Completed:
            return "Completed";
        case ShareResult::Cancelled:
            return "Cancelled";
    }
    // Reached only by a value outside the enumeration, since each named result returns above.
    return "?";
}

std::string ShareSheet::ClipboardText() const {
    // A separator is added only between two non-empty parts: "Hi" and a link give two lines, a
    // link alone gives just the link.
    if (url.empty()) return text;
    if (text.empty()) return url;
    return text + "\n" + url;
}

void NativeShare::Share(std::string text, std::string url,
                        std::function<void(ShareResult)> onResult) {
    ShareState& state = State();
    // Logged before the url is moved into the sheet, after which it no longer holds its text.
    Log::Info("Share sheet: " + url);
    state.queue.push_back(QueuedSheet{ShareSheet{state.nextId++, std::move(text), std::move(url)},
                                      std::move(onResult)});
}

const ShareSheet* NativeShare::Current() {
    const ShareState& state = State();
    return state.queue.empty() ? nullptr : &state.queue.front().sheet;
}

void NativeShare::Copy() {
    const ShareSheet* sheet = Current();
    // With no sheet showing, Answer only logs the attempt; the result given here reaches no
    // handler.
    if (!sheet) return Answer("Copy", ShareResult::Unknown);
    // The text is read from the sheet before Answer takes it off the queue, which would leave the
    // pointer dangling.
    if (CopyToClipboard(sheet->ClipboardText())) return Answer("Copy", ShareResult::Completed);
    Log::Warning("The clipboard did not take the shared text");
    // A failed copy still closes the sheet, and its handler gets Unknown instead of Completed.
    Answer("Copy", ShareResult::Unknown);
}

void NativeShare::Cancel() {
    Answer("Cancel", ShareResult::Cancelled);
}

std::size_t NativeShare::Pending() {
    return State().queue.size();
}

void NativeShare::SetClipboard(Clipboard clipboard) {
    State().clipboard = std::move(clipboard);
}

const std::string& NativeShare::Copied() {
    return State().copied;
}

void NativeShare::Reset() {
    // Also removes an installed clipboard and the copied text; handlers of waiting sheets are not
    // called.
    State() = ShareState{};
}

}  // namespace platform
