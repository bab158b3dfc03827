/*
 * Splits an address with curl's URL parser. Parse loads the text into a handle, then GetPart
 * copies out each piece; the deleters free what curl allocated on every path.
 */
#include "platform/net/UrlParts.h"

#include <curl/curl.h>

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

std::string GetPart(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    // A part that cannot be read comes back empty, which HttpUrlPolicy::Check treats as a missing
    // host.
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK) return {};
    return CurlString(text).get();
}

}  // namespace

std::optional<UrlParts> UrlParts::Parse(std::string_view text, std::string* error) {
    std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    if (!url) {
        *error = "out of memory";
        return std::nullopt;
    }
    // curl reads up to a terminating null, which a string_view does not promise.
    const std::string copy(text);
    if (CURLUcode code = curl_url_set(url.get(), CURLUPART_URL, copy.c_str(), 0);
        code != CURLUE_OK) {
        *error = curl_url_strerror(code);
        return std::nullopt;
    }
    return UrlParts{GetPart(url.get(), CURLUPART_SCHEME), GetPart(url.get(), CURLUPART_HOST),
                    GetPart(url.get(), CURLUPART_URL)};
}

}  // namespace platform
