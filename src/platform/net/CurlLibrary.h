#pragma once
// libcurl, opened with dlopen the first time a request or an address needs it instead of being
// linked: libcurl pulls in some eighty libraries (TLS, LDAP, SSH, Kerberos, IDN, …), and a run
// that talks to no server should not spend its start loading them.
//
// Only curl's header is used at build time, for its types and constants; every function the
// room calls goes through the table below. The library is never closed again, so the table,
// once loaded, stays valid to the end of the process.

#include <curl/curl.h>

#include <string>

namespace platform {

// The few libcurl functions the engine calls, with curl's own signatures.
struct CurlApi {
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_free) free = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&curl_multi_setopt) multiSetopt = nullptr;
    decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&curl_multi_perform) multiPerform = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&curl_multi_strerror) multiStrerror = nullptr;
    decltype(&curl_url) url = nullptr;
    decltype(&curl_url_cleanup) urlCleanup = nullptr;
    decltype(&curl_url_get) urlGet = nullptr;
    decltype(&curl_url_set) urlSet = nullptr;
    decltype(&curl_url_strerror) urlStrerror = nullptr;
};

class CurlLibrary {
public:
    static constexpr const char* kDefaultFile = "libcurl.so.4";

    // The loaded table, opening the library (and initialising curl) on the first call. Null
    // when it cannot be loaded: the reason is logged once per attempt and kept in LoadError(),
    // and a later call tries again. Thread-safe.
    static const CurlApi* Get();
    static std::string LoadError();
    // Which file the next attempt opens, replacing a table already loaded: lets a test run the
    // engine without libcurl. Only with no request in flight (after HttpClient::Shutdown()).
    static void UseFile(std::string file);
};

}  // namespace platform
