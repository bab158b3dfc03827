#pragma once
// Which addresses the HTTP client may contact.
//
// Only http and https. Plain http carries no protection against a listener on the path, so it
// is only for this machine: the host must be a loopback address (127.0.0.0/8, ::1) or the name
// "localhost". Everything else is refused before any connection is made. The check runs on
// curl's own parse of the address, so the host judged here is the host curl connects to.

#include <string>
#include <string_view>

namespace platform {

class HttpUrlPolicy {
public:
    struct Verdict {
        bool allowed = false;
        bool plainHttp = false;  // the transfer must stay on loopback
        std::string url;         // curl's normalised form, what the transfer should use
        std::string reason;      // why it was refused; empty when allowed
    };

    static Verdict Check(std::string_view url);
    static bool IsLoopbackHost(std::string_view host);
};

}  // namespace platform
