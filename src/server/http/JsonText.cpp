/*
 * Appends JSON tokens to one growing buffer; each building call returns the object so that calls
 * chain. A string value takes two passes: the first marks where refusal words begin, the second
 * writes the quoted text and turns marked letters into escapes. Commas, brackets and nesting are
 * neither added nor checked here, so the caller keeps the document well formed.
 */
#include "server/http/JsonText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <vector>

namespace server {
namespace {

// Every word any of the game's readers takes for a refusal.
constexpr std::array<std::string_view, 6> kRefusalWords{
    "failed", "sorry", "invalid", "mismatch", "no data", "no promo message synced"};

// ASCII only and independent of the locale; bytes of multi-byte characters pass through unchanged.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// `at` must not exceed the text's size, or the unsigned subtraction would wrap. Only the text is
// lowered, so the words in the list have to be lower case.
bool StartsWithWord(std::string_view text, std::size_t at, std::string_view word) {
    if (text.size() - at < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (Lower(text[at + i]) != word[i]) return false;
    }
    return true;
}

// Positions of the first letter of every refusal word in the text.
std::vector<bool> WordStarts(std::string_view text) {
    std::vector<bool> starts(text.size(), false);
    for (std::size_t at = 0; at < text.size(); ++at) {
        for (std::string_view word : kRefusalWords) {
            if (StartsWithWord(text, at, word)) starts[at] = true;
        }
    }
    return starts;
}

void AppendUnicodeEscape(std::string& out, unsigned char c) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\u00";
    out += kHex[c >> 4];
    out += kHex[c & 0x0F];
}

}  // namespace

JsonText& JsonText::String(std::string_view text) {
    Quoted(text, WordStarts(text));
    return *this;
}

JsonText& JsonText::Name(std::string_view name) {
    Quoted(name, std::vector<bool>(name.size(), false));
    return *this;
}

// `escapeAt` needs an entry for each byte of `text`.
void JsonText::Quoted(std::string_view text, const std::vector<bool>& escapeAt) {
    text_ += '"';
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            text_ += '\\';
            text_ += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7f || escapeAt[i]) {
            AppendUnicodeEscape(text_, c);
        } else {
            text_ += static_cast<char>(c);
        }
    }
    text_ += '"';
}

JsonText& JsonText::Member(std::string_view name) {
    Name(name);
    text_ += ':';
    return *this;
}

JsonText& JsonText::Int(std::int64_t value) {
    text_ += std::to_string(value);
    return *this;
}

JsonText& JsonText::Real(double value) {
    // JSON has no infinity or NaN; a data file cannot hold one either, so this is a guard.
    if (!std::isfinite(value)) value = 0.0;
    std::array<char, 32> buffer{};
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    std::string_view digits(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
    text_ += digits;
    // to_chars writes 30.0 as "30", which gets ".0" here; 1e+30 has an exponent and stays as it
    // is.
    if (digits.find_first_of(".e") == std::string_view::npos) text_ += ".0";
    return *this;
}

JsonText& JsonText::Bool(bool value) {
    text_ += value ? "true" : "false";
    return *this;
}

// Neither quoted nor escaped: the text must already be valid JSON where it lands, and a refusal
// word in it stays whole.
JsonText& JsonText::Raw(std::string_view text) {
    text_ += text;
    return *this;
}

bool JsonText::HoldsRefusalWord(std::string_view text) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        for (std::string_view word : kRefusalWords) {
            if (StartsWithWord(text, at, word)) return true;
        }
    }
    return false;
}

}  // namespace server
