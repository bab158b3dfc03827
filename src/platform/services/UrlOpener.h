#pragma once
// Opens an address in the desktop's handler for it (the browser, usually), as a phone opens a
// link in its browser or store.
//
// Only http and https addresses with a host are opened, to any host: the links come from the
// settings and the kit's server (rate, more games, social, privacy, store pages), and the
// player's browser is the one to judge a site. Anything else (javascript:, file:, a word with
// a space, a control character, an empty host) is refused with a log line, and so is an
// address starting with '-', which the handler would read as an option. What is opened is
// libcurl's normalised form of the address, the one that was checked, handed to xdg-open as
// its one argument through ProcessLauncher — never through a shell. A missing xdg-open is a
// log line. Main thread.

#include <string>
#include <string_view>

namespace platform {

class UrlOpener {
public:
    struct Verdict {
        bool allowed = false;
        std::string url;     // the normalised address to open
        std::string reason;  // why it was refused; empty when allowed
    };

    static constexpr const char* kHandler = "xdg-open";

    static Verdict Check(std::string_view address);
    // True when the handler started; a refusal or a failure to start is logged.
    static bool Open(std::string_view address);
};

}  // namespace platform
