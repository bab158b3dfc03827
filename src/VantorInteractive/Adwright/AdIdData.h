#pragma once
// One id of the kit server's mediation reply: for which platform, which id, and its value.

#include <string>
#include <tuple>

#include "platform/io/Json.h"

namespace VantorInteractive::Adwright {

struct AdIdData {
    std::string Platform;  // "Google", "Apple", "Amazon" or "UDP"
    std::string Network;   // the name of one AdIds member: "ISKey", "AdmobAppId", ...
    std::string AdKey;     // the id itself

    static constexpr auto Fields() {
        return std::tuple{platform::Field("Platform", &AdIdData::Platform),
                          platform::Field("Network", &AdIdData::Network),
                          platform::Field("AdKey", &AdIdData::AdKey)};
    }
};

}  // namespace VantorInteractive::Adwright
