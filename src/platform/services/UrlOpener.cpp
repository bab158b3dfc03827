/*
 * Vets an address and, if it passes, starts the desktop handler on it as a separate process. Check
 * tests the raw text first, then parses it, then tests scheme and host, and its verdict carries
 * either the normalised address or the first reason found. Open works from that verdict: the
 * caller's raw text goes no further than the refusal log line, and there only through Printable.
 */
#include "platform/services/UrlOpener.h"

#include <strings.h>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/net/UrlParts.h"
#include "platform/services/ProcessLauncher.h"

namespace platform {
namespace {

UrlOpener::Verdict Refuse(std::string reason) {
    UrlOpener::Verdict verdict;
    verdict.reason = std::move(reason);
    return verdict;
}

// Spaces and control characters (NUL and newline included) have no place in an address; a
// parser that accepts one may well read the rest differently from the handler.
bool HasSpaceOrControl(std::string_view address) {
    return std::any_of(address.begin(), address.end(), [](char c) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and count as below
        // 0x20; as unsigned it is 195 and passes.
        auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
}

// The address as the log shows it: control characters as \xNN, so a line stays one line.
std::string Printable(std::string_view address) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string shown;
    for (char c : address) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            shown += "\\x";
            // High half first: a newline, 0x0a, becomes "\x0a".
            shown += kHex[byte >> 4];
            shown += kHex[byte & 0xf];
        } else {
            shown += c;
        }
    }
    return shown;
}

}  // namespace

UrlOpener::Verdict UrlOpener::Check(std::string_view address) {
    // Must stay ahead of the front() call below, which is undefined on an empty view.
    if (address.empty()) return Refuse("the address is empty");
    if (HasSpaceOrControl(address))
        return Refuse("the address holds a space or a control character");
    if (address.front() == '-') return Refuse("the address starts with '-'");
    std::string error;
    std::optional<UrlParts> url = UrlParts::Parse(address, &error);
    if (!url) return Refuse("it is not a valid address: " + error);
    // Compared without regard to case, so "HTTPS" passes however the parser leaves it.
    if (strcasecmp(url->scheme.c_str(), "https") != 0 &&
        strcasecmp(url->scheme.c_str(), "http") != 0)
        return Refuse("only http and https addresses are opened, not '" + url->scheme + ":'");
    if (url->host.empty() || url->url.empty()) return Refuse("the address has no host");
    Verdict verdict;
    verdict.allowed = true;
    verdict.url = url->url;
    return verdict;
}

bool UrlOpener::Open(std::string_view address) {
    Verdict verdict = Check(address);
    if (!verdict.allowed) {
        Log::Warning("Not opening '" + Printable(address) + "': " + verdict.reason);
        return false;
    }
    ProcessResult result = ProcessLauncher::Run({kHandler, verdict.url}, ProcessWait::Detached);
    // Tested before started, so a missing handler gets the message naming its package.
    if (result.notFound) {
        Log::Warning("Cannot open '" + verdict.url + "': " + kHandler +
                     " is not installed (package xdg-utils)");
        return false;
    }
    if (!result.started) {
        Log::Warning("Cannot open '" + verdict.url + "': " + result.problem);
        return false;
    }
    Log::Info("Opened '" + verdict.url + "' with " + kHandler);
    return true;
}

}  // namespace platform
