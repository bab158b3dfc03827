/*
 * Decides whether an address may be contacted. Check has UrlParts::Parse split the text, then
 * tests scheme, host and, for plain http, loopback in that order; the first failure ends in
 * Refuse, whose verdict keeps allowed at false.
 */
#include "platform/net/HttpUrlPolicy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <strings.h>

#include <optional>
#include <string>

#include "platform/net/UrlParts.h"

namespace platform {
namespace {

HttpUrlPolicy::Verdict Refuse(std::string reason) {
    HttpUrlPolicy::Verdict verdict;
    verdict.reason = std::move(reason);
    return verdict;
}

}  // namespace

bool HttpUrlPolicy::IsLoopbackHost(std::string_view host) {
    // inet_pton takes a bare IPv6 address, so "[::1]" must become "::1".
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
    }
    std::string name(host);
    if (strcasecmp(name.c_str(), "localhost") == 0) return true;
    in_addr v4{};
    if (inet_pton(AF_INET, name.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, name.c_str(), &v6) == 1) {
        if (IN6_IS_ADDR_LOOPBACK(&v6)) return true;
        // ::ffff:127.x.x.x is the IPv4 loopback seen through an IPv6 socket.
        return IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127;
    }
    return false;
}

HttpUrlPolicy::Verdict HttpUrlPolicy::Check(std::string_view text) {
    std::string error;
    std::optional<UrlParts> url = UrlParts::Parse(text, &error);
    if (!url) return Refuse("malformed address '" + std::string(text) + "': " + error);
    bool https = strcasecmp(url->scheme.c_str(), "https") == 0;
    bool http = strcasecmp(url->scheme.c_str(), "http") == 0;
    if (!https && !http) {
        return Refuse("scheme '" + url->scheme + "' is not allowed, only http and https");
    }
    if (url->host.empty() || url->url.empty())
        return Refuse("address '" + std::string(text) + "' has no host");
    // Names are not resolved: apart from "localhost", a name is refused here even if it points to
    // 127.0.0.1.
    if (http && !IsLoopbackHost(url->host)) {
        return Refuse("plain http is only allowed to this machine (loopback), not to '" +
                      url->host + "'; use https");
    }

    Verdict verdict;
    verdict.allowed = true;
    verdict.plainHttp = http;
    // Hand on the parsed form, not the caller's text, so what was judged is what gets used.
    verdict.url = url->url;
    return verdict;
}

}  // namespace platform
