#include "server/http/Form.h"

#include <charconv>

#include "server/http/ProtocolNames.h"
#include "server/http/Refusal.h"

namespace server {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Form decoding: '+' is a space, and a malformed escape is kept as written, as browsers do.
std::string DecodeFormText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
                   HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

// A sent value as a refusal repeats it: short, and printable ASCII only.
std::string Shown(std::string_view value) {
    constexpr std::size_t kMost = 40;
    std::string out;
    for (char c : value.substr(0, kMost)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
    if (value.size() > kMost) out += "...";
    return out;
}

}  // namespace

Form Form::Parse(std::string_view body) {
    Form form;
    while (!body.empty()) {
        std::size_t end = body.find('&');
        std::string_view pair = body.substr(0, end);
        body = end == std::string_view::npos ? std::string_view() : body.substr(end + 1);
        if (pair.empty()) continue;
        std::size_t equals = pair.find('=');
        std::string name = DecodeFormText(pair.substr(0, equals));
        std::string value = equals == std::string_view::npos
                                ? std::string()
                                : DecodeFormText(pair.substr(equals + 1));
        form.fields_.try_emplace(std::move(name), std::move(value));
    }
    return form;
}

const std::string* Form::Find(std::string_view name) const {
    auto it = fields_.find(name);
    return it == fields_.end() ? nullptr : &it->second;
}

const std::string& Form::Text(std::string_view name) const {
    const std::string* value = Find(name);
    if (value == nullptr) {
        throw Refusal("Invalid request: " + std::string(name) + " is missing");
    }
    return *value;
}

std::int32_t Form::Int32(std::string_view name) const {
    std::optional<std::int32_t> number = ParseInt32(Text(name));
    if (!number) throw Refusal("Invalid request: " + std::string(name) + " is not a number");
    return *number;
}

const std::string& Form::Platform() const {
    const std::string& platform = Text("Platform");
    if (!ProtocolNames::IsPlatform(platform)) throw Refusal("Invalid platform: " + Shown(platform));
    return platform;
}

const std::string& Form::Version() const {
    constexpr std::size_t kLongest = 64;
    const std::string& version = Text("Version");
    bool wellFormed = !version.empty() && version.size() <= kLongest;
    for (char c : version) {
        bool alphanumeric =
            (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        wellFormed = wellFormed && (alphanumeric || c == '.' || c == '-' || c == '+' || c == '_');
    }
    if (!wellFormed) throw Refusal("Invalid request: Version " + Shown(version) + " is malformed");
    return version;
}

const std::string& Form::Name(std::string_view name, bool (*isKnown)(std::string_view)) const {
    const std::string& value = Text(name);
    if (!isKnown(value)) {
        throw Refusal("Invalid request: " + std::string(name) + " " + Shown(value) + " is unknown");
    }
    return value;
}

std::optional<std::int32_t> Form::ParseInt32(std::string_view text) {
    std::int32_t number = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, number);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return number;
}

std::optional<std::string> Form::DecodePercent(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size()) return std::nullopt;
        int high = HexValue(text[i + 1]);
        int low = HexValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

}  // namespace server
