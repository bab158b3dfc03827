#pragma once
// Key caps in drawn text: a control's name between '[' and ']' (as the game's prompts name
// them, content::ControlNames) is drawn without the brackets, on a small lit key. Only text on
// one line gets caps, since the caps are placed along that line: text broken over lines keeps
// its brackets, which still read as a key (the renderer also keeps them for text it wraps).

#include <cstddef>
#include <string>
#include <vector>

namespace desktop {

struct KeyCapText {
    struct Cap {
        std::size_t begin = 0;  // byte range of the key's name in `text`
        std::size_t end = 0;
    };
    std::string text;
    std::vector<Cap> caps;
};

class KeyCaps {
public:
    // `text` with its caps' brackets taken out, or as it is (and no caps) when it holds a line
    // break. A bracket without its partner, or an empty pair, stays as text.
    static KeyCapText Parse(const std::string& text);
    // `text` as it is, without caps.
    static KeyCapText Plain(const std::string& text) { return {text, {}}; }
};

}  // namespace desktop
