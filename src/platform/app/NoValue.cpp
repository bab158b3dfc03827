/*
 * Passes the exact text "true" and refuses everything else with one message.
 */
#include "platform/app/NoValue.h"

#include <string>

namespace platform {

NoValue::NoValue() {
    func_ = [](std::string& value) {
        return value == "true" ? std::string() : std::string("takes no value");
    };
}

}  // namespace platform
