/*
 * Builds a table of libcurl function pointers from a library opened at run time and hands it to
 * the HTTP code. Load opens the file, has BindAll fill the table, and initialises curl; one shared
 * RuntimeLibrary is given Load and the default file name, and the three public functions go
 * through it.
 */
#include "platform/net/CurlLibrary.h"

#include <memory>

#include "platform/core/LibrarySymbols.h"
#include "platform/core/Log.h"
#include "platform/core/RuntimeLibrary.h"

namespace platform {
namespace {

// Every entry of the table; `library.Missing()` names the first one the library lacks.
void BindAll(LibrarySymbols& library, CurlApi& api) {
    library.Bind("curl_global_init", api.globalInit);
    library.Bind("curl_free", api.free);
    library.Bind("curl_slist_append", api.slistAppend);
    library.Bind("curl_slist_free_all", api.slistFreeAll);
    library.Bind("curl_easy_init", api.easyInit);
    library.Bind("curl_easy_cleanup", api.easyCleanup);
    library.Bind("curl_easy_setopt", api.easySetopt);
    library.Bind("curl_easy_getinfo", api.easyGetinfo);
    library.Bind("curl_easy_strerror", api.easyStrerror);
    library.Bind("curl_multi_init", api.multiInit);
    library.Bind("curl_multi_cleanup", api.multiCleanup);
    library.Bind("curl_multi_setopt", api.multiSetopt);
    library.Bind("curl_multi_add_handle", api.multiAddHandle);
    library.Bind("curl_multi_remove_handle", api.multiRemoveHandle);
    library.Bind("curl_multi_perform", api.multiPerform);
    library.Bind("curl_multi_info_read", api.multiInfoRead);
    library.Bind("curl_multi_strerror", api.multiStrerror);
    library.Bind("curl_url", api.url);
    library.Bind("curl_url_cleanup", api.urlCleanup);
    library.Bind("curl_url_get", api.urlGet);
    library.Bind("curl_url_set", api.urlSet);
    library.Bind("curl_url_strerror", api.urlStrerror);
}

// The table from `file`, or the reason there is none.
std::unique_ptr<CurlApi> Load(const std::string& file, std::string& error) {
    LibrarySymbols library;
    if (!library.Open(file, error)) return nullptr;
    auto api = std::make_unique<CurlApi>();
    BindAll(library, *api);
    // This has to come before the first call through the table, as an entry that was not found
    // cannot be called. A library without curl_url is refused with "libcurl.so.4 has no curl_url".
    if (!library.Missing().empty()) {
        error = file + " has no " + library.Missing();
        return nullptr;
    }
    // On failure the message is built while the table still exists; the table is then dropped, so
    // no caller gets a curl that was not initialised.
    if (CURLcode code = api->globalInit(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
        error = std::string("curl_global_init failed: ") + api->easyStrerror(code);
        return nullptr;
    }
    // Kept open for good: curl's global state and every handle made from the table live in it.
    return api;
}

RuntimeLibrary<CurlApi>& Library() {
    static RuntimeLibrary<CurlApi> library(CurlLibrary::kDefaultFile, Load);
    return library;
}

}  // namespace

const CurlApi* CurlLibrary::Get() {
    std::string reason;
    const CurlApi* api = Library().Get(&reason);
    // The null goes on to the caller, which must check it: HttpClient completes the transfer with
    // ConnectionError.
    if (!api) {
        Log::Error("libcurl could not be loaded (" + reason +
                   "); HTTP requests fail with a connection error");
    }
    return api;
}

std::string CurlLibrary::LoadError() {
    return Library().LoadError();
}

void CurlLibrary::UseFile(std::string file) {
    // HttpClient notices a new table by comparing pointers on its next request, and then makes a
    // new multi handle.
    Library().Use(std::move(file));
}

}  // namespace platform
