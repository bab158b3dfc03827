#pragma once
// The URL-encoded fields of a request body, and the checks every protocol request makes on
// them. A failed check throws Refusal with the sentence the game is to read.
//
// A name given twice keeps its first value: the game never repeats a name, and reading the
// same one everywhere means no two checks can see different values.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace server {

class Form {
public:
    // Reads "a=1&b=x+y%21"; '+' is a space, a malformed escape stays as written.
    static Form Parse(std::string_view body);

    const std::string* Find(std::string_view name) const;

    // The field's text; refuses a missing one.
    const std::string& Text(std::string_view name) const;
    // A decimal 32-bit integer; refuses a missing or malformed one.
    std::int32_t Int32(std::string_view name) const;
    // "Google", "Apple", "Amazon" or "UDP".
    const std::string& Platform() const;
    // The game's version, "1.4.2" or "0.1.0-beta+7": letters, digits, '.', '-', '+', '_'.
    const std::string& Version() const;
    // A name the check accepts; refuses a missing field or another name.
    const std::string& Name(std::string_view name, bool (*isKnown)(std::string_view)) const;

    // Decimal text to a 32-bit integer, all of it: no sign but '-', no spaces, no overflow.
    static std::optional<std::int32_t> ParseInt32(std::string_view text);
    // Percent-escapes decoded ('+' kept as it is); nullopt when an escape is malformed.
    static std::optional<std::string> DecodePercent(std::string_view text);

private:
    std::map<std::string, std::string, std::less<>> fields_;
};

}  // namespace server
