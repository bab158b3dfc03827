#pragma once
// The share sheet, as the desktop build stands in for the phone's.
//
// Share queues a sheet holding a text and an address; the front-end draws the first one
// waiting (Current) with "Copy" and "Cancel". Copy puts the text, a line break and the address
// on the clipboard and reports Completed; Cancel reports Cancelled; a clipboard that refuses
// the text reports Unknown (logged), as a phone does when it cannot tell what happened. The
// clipboard is copied only when the player chooses Copy, so cancelling leaves theirs alone.
//
// Sheets queue like alerts: one shows at a time. Headless nothing draws them, so a sheet
// waits until a test or the bot answers it with Copy or Cancel. The clipboard is a process
// boundary: the window's is installed by the front-end; without one the text is kept in the
// process (Copied) so headless runs and tests still complete a share. Main thread only; the
// result handler runs on it, from Copy or Cancel.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class ShareResult { Unknown = 0, Completed = 1, Cancelled = 2 };

std::string_view ToString(ShareResult result);

struct ShareSheet {
    std::uint64_t id = 0;  // tells apart two sheets with the same content
    std::string text;
    std::string url;

    // What Copy puts on the clipboard.
    std::string ClipboardText() const;
};

class NativeShare {
public:
    // Takes the text; true when the clipboard holds it afterwards.
    using Clipboard = std::function<bool(const std::string& text)>;

    static void Share(std::string text, std::string url,
                      std::function<void(ShareResult)> onResult = {});

    // The sheet showing, or null.
    static const ShareSheet* Current();
    // Answer the current sheet, after which the next one (if any) is current. With no sheet
    // showing they log and do nothing.
    static void Copy();
    static void Cancel();
    // Sheets not answered yet, the one showing included.
    static std::size_t Pending();

    // The window's clipboard; an empty function goes back to the one kept in the process.
    static void SetClipboard(Clipboard clipboard);
    // What the last Copy put on the process's own clipboard.
    static const std::string& Copied();

    static void Reset();
};

}  // namespace platform
