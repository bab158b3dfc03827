#pragma once
// The enumeration names the game sends as form fields. The game spells them out on its side;
// the server keeps its own copy, since the two share nothing but the protocol.

#include <string_view>

namespace server {

class ProtocolNames {
public:
    static bool IsPlatform(std::string_view name);
    static bool IsBrand(std::string_view name);
    static bool IsCategory(std::string_view name);
};

}  // namespace server
