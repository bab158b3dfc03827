/*
 * Refuses a text of length zero; one of blanks alone still passes.
 */
#include "platform/app/NonEmpty.h"

#include <string>

namespace platform {

NonEmpty::NonEmpty() {
    func_ = [](std::string& text) {
        return text.empty() ? std::string("must not be empty") : std::string();
    };
}

}  // namespace platform
