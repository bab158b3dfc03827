/*
 * Scans one line from left to right, copying it without its bracket pairs and noting where each
 * name lands.
 */
#include "desktop/KeyCaps.h"

namespace desktop {

KeyCapText KeyCaps::Parse(const std::string& text) {
    if (text.find('\n') != std::string::npos) return Plain(text);
    KeyCapText parsed;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('[', at);
        const std::size_t close = open == std::string::npos ? open : text.find(']', open + 1);
        if (close == std::string::npos || close == open + 1) {
            parsed.text += text.substr(at);
            break;
        }
        parsed.text += text.substr(at, open - at);
        // Offsets count in the stripped text, not the input: "Press [E] now" becomes "Press E now"
        // with a cap from 6 to 7.
        const std::size_t begin = parsed.text.size();
        parsed.text += text.substr(open + 1, close - open - 1);
        parsed.caps.push_back({begin, parsed.text.size()});
        at = close + 1;
    }
    return parsed;
}

}  // namespace desktop
