#pragma once
// The region lookup's reply: whether the request came from the EEA (or from somewhere the
// service cannot tell, which it counts the same).

#include <tuple>

#include "platform/io/Json.h"

namespace VantorInteractive::Adwright {

struct GoogleServiceResponse {
    bool is_request_in_eea_or_unknown = false;

    bool IsFromEEA() const { return is_request_in_eea_or_unknown; }

    static constexpr auto Fields() {
        return std::tuple{platform::Field("is_request_in_eea_or_unknown",
                                          &GoogleServiceResponse::is_request_in_eea_or_unknown)};
    }
};

}  // namespace VantorInteractive::Adwright
