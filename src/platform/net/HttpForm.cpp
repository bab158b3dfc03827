/*
 * Builds a url-encoded POST body: AddField copies pairs into an ordered list, and Encode walks it,
 * escaping names and values byte by byte.
 */
#include "platform/net/HttpForm.h"

namespace platform {
namespace {

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

void AppendEscaped(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (char ch : text) {
        // Unsigned, so a byte such as 0xC3 gives the indexes 12 and 3 (%C3) and not a negative
        // one.
        auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
}

}  // namespace

HttpForm& HttpForm::AddField(std::string_view name, std::string_view value) {
    fields_.emplace_back(std::string(name), std::string(value));
    return *this;
}

HttpForm& HttpForm::AddField(std::string_view name, long long value) {
    return AddField(name, std::string_view(std::to_string(value)));
}

std::string HttpForm::Encode() const {
    std::string out;
    for (const auto& [name, value] : fields_) {
        // Even a field with empty name and value leaves "=", so out is empty only before the first
        // field.
        if (!out.empty()) out += '&';
        AppendEscaped(out, name);
        out += '=';
        AppendEscaped(out, value);
    }
    return out;
}

}  // namespace platform
