#pragma once
// Builds the small JSON texts of the replies by appending, in the members' order.
//
// The game takes a body for a refusal when it holds one of a few words ("failed", "invalid",
// "No Data", ...), in any letter case. The data-file reader refuses texts holding them, but a
// database can be written by other means, so String() also writes the first letter of every
// such word as a \u escape: the body no longer holds the word (a game named "Sorry Not Sorry"
// stays a success), and a JSON reader still reads the text unchanged.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace server {

class JsonText {
public:
    // A JSON string: quotes, escapes, and the refusal words broken up as above.
    JsonText& String(std::string_view text);
    // A name from the server's own lists (a member, a platform): escaped, words left whole.
    JsonText& Name(std::string_view name);
    JsonText& Member(std::string_view name);  // "name":
    JsonText& Int(std::int64_t value);
    // Always with a fraction or exponent ("30.0"), as the game's readers expect a float.
    JsonText& Real(double value);
    JsonText& Bool(bool value);
    JsonText& Raw(std::string_view text);

    const std::string& Text() const { return text_; }
    std::string Take() { return std::move(text_); }

    // Whether the text holds a refusal word (case-insensitive).
    static bool HoldsRefusalWord(std::string_view text);

private:
    void Quoted(std::string_view text, const std::vector<bool>& escapeAt);

    std::string text_;
};

}  // namespace server
