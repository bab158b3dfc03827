#include "platform/net/HttpUrlPolicy.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <strings.h>

#include <memory>

namespace platform {
namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct CurlStringDeleter {
    void operator()(char* text) const { curl_free(text); }
};
using CurlString = std::unique_ptr<char, CurlStringDeleter>;

CurlString GetPart(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK) return nullptr;
    return CurlString(text);
}

HttpUrlPolicy::Verdict Refuse(std::string reason) {
    HttpUrlPolicy::Verdict verdict;
    verdict.reason = std::move(reason);
    return verdict;
}

}  // namespace

bool HttpUrlPolicy::IsLoopbackHost(std::string_view host) {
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
    std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    if (!url) return Refuse("out of memory parsing the address");
    std::string copy(text);
    if (CURLUcode code = curl_url_set(url.get(), CURLUPART_URL, copy.c_str(), 0);
        code != CURLUE_OK) {
        return Refuse("malformed address '" + copy + "': " + curl_url_strerror(code));
    }
    CurlString scheme = GetPart(url.get(), CURLUPART_SCHEME);
    bool https = scheme && strcasecmp(scheme.get(), "https") == 0;
    bool http = scheme && strcasecmp(scheme.get(), "http") == 0;
    if (!https && !http) {
        return Refuse("scheme '" + std::string(scheme ? scheme.get() : "") +
                      "' is not allowed, only http and https");
    }
    CurlString host = GetPart(url.get(), CURLUPART_HOST);
    CurlString normalised = GetPart(url.get(), CURLUPART_URL);
    if (!host || !normalised) return Refuse("address '" + copy + "' has no host");
    if (http && !IsLoopbackHost(host.get())) {
        return Refuse("plain http is only allowed to this machine (loopback), not to '" +
                      std::string(host.get()) + "'; use https");
    }

    Verdict verdict;
    verdict.allowed = true;
    verdict.plainHttp = http;
    verdict.url = normalised.get();
    return verdict;
}

}  // namespace platform
