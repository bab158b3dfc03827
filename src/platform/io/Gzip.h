#pragma once
// gzip compression of request bodies (one gzip member, as HTTP's Content-Encoding: gzip
// expects).

#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Gzip {
public:
    // Empty optional only if zlib fails (logged).
    static std::optional<std::string> Compress(std::string_view data);
};

}  // namespace platform
