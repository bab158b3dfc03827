#pragma once
// A request the protocol refuses: answered with status 200 and this sentence, which is how the
// game reads a refusal. Every sentence holds one of the words the game looks for ("invalid",
// "mismatch", "sorry", "failed"), so a refusal can never pass for data.

#include <stdexcept>
#include <string>

namespace server {

class Refusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace server
