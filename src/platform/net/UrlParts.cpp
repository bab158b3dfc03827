/*
 * Splits an address with libcurl's own URL parser, loaded through CurlLibrary, and copies the
 * parts out so that nothing returned depends on curl's memory.
 */
#include "platform/net/UrlParts.h"

#include <memory>

#include "platform/net/CurlLibrary.h"

namespace platform {
namespace {

// A part that curl cannot give, such as a missing host, comes back empty rather than as an error.
std::string GetPart(const CurlApi& curl, CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl.urlGet(url, part, &text, 0) != CURLUE_OK) return {};
    std::string copy(text);
    curl.free(text);
    return copy;
}

}  // namespace

// `error` must not be null; it is written only on failure.
std::optional<UrlParts> UrlParts::Parse(std::string_view text, std::string* error) {
    const CurlApi* curl = CurlLibrary::Get();
    if (!curl) {
        *error = "libcurl could not be loaded: " + CurlLibrary::LoadError();
        return std::nullopt;
    }
    auto cleanup = [curl](CURLU* url) { curl->urlCleanup(url); };
    std::unique_ptr<CURLU, decltype(cleanup)> url(curl->url(), cleanup);
    if (!url) {
        *error = "out of memory";
        return std::nullopt;
    }
    // curl needs a terminated string, which a string_view does not promise.
    const std::string copy(text);
    if (CURLUcode code = curl->urlSet(url.get(), CURLUPART_URL, copy.c_str(), 0);
        code != CURLUE_OK) {
        *error = curl->urlStrerror(code);
        return std::nullopt;
    }
    return UrlParts{GetPart(*curl, url.get(), CURLUPART_SCHEME),
                    GetPart(*curl, url.get(), CURLUPART_HOST),
                    GetPart(*curl, url.get(), CURLUPART_URL)};
}

}  // namespace platform
