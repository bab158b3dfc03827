#pragma once
// An address as libcurl reads it: its scheme, host and normalised form.
//
// Whoever judges an address (the HTTP client's policy, the opener of links) judges curl's own
// parse, so the host checked is the host a transfer or the handler is given.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct UrlParts {
    std::string scheme;  // as written; compare without case
    std::string host;    // empty when the address names none
    std::string url;     // curl's normalised form

    // Null with `error` set to curl's reason when the text is not an address curl can read.
    static std::optional<UrlParts> Parse(std::string_view text, std::string* error);
};

}  // namespace platform
