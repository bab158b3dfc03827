#pragma once
// Form fields for a POST body, sent as application/x-www-form-urlencoded.
//
// Fields keep the order they were added in and names may repeat: some servers read the first
// value of a name, some the last, so the order is part of what the caller says.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class HttpForm {
public:
    HttpForm& AddField(std::string_view name, std::string_view value);
    HttpForm& AddField(std::string_view name, long long value);
    // Without these a string literal or an int would be ambiguous between the two above.
    HttpForm& AddField(std::string_view name, const char* value) {
        return AddField(name, std::string_view(value));
    }
    HttpForm& AddField(std::string_view name, int value) {
        return AddField(name, static_cast<long long>(value));
    }

    // "name=value&name=value", every byte outside the RFC 3986 unreserved set percent-encoded
    // (a space is %20 and a plus %2B, so no server can mistake one for the other).
    std::string Encode() const;

    const std::vector<std::pair<std::string, std::string>>& Fields() const { return fields_; }
    bool Empty() const { return fields_.empty(); }

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

}  // namespace platform
