#include "platform/io/JsonLimits.h"

namespace platform {
namespace {

// The offset of the first bracket that opens a level past kMaxDepth, or npos.
std::size_t FirstTooDeep(std::string_view text) {
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;  // an escaped quote does not end the string
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                if (++depth > JsonLimits::kMaxDepth) return i;
                break;
            case ']':
            case '}':
                // A closer without an opener is the parser's error to report; not counting
                // below zero keeps the scan from under-counting what follows.
                if (depth > 0) --depth;
                break;
            default:
                break;
        }
    }
    return std::string_view::npos;
}

}  // namespace

std::string JsonLimits::Check(std::string_view text) {
    if (text.size() > kMaxBytes) {
        return "is " + std::to_string(text.size()) + " bytes long, over the limit of " +
               std::to_string(kMaxBytes);
    }
    if (std::size_t at = FirstTooDeep(text); at != std::string_view::npos) {
        return "is nested deeper than " + std::to_string(kMaxDepth) + " levels (at byte " +
               std::to_string(at) + ")";
    }
    return {};
}

}  // namespace platform
