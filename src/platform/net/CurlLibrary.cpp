#include "platform/net/CurlLibrary.h"

#include <dlfcn.h>

#include <memory>
#include <mutex>
#include <vector>

#include "platform/core/Log.h"

namespace platform {
namespace {

struct LibraryState {
    std::mutex mutex;
    std::string file = CurlLibrary::kDefaultFile;
    std::unique_ptr<CurlApi> api;
    // Tables replaced by UseFile stay, so a pointer handed out earlier never dangles.
    std::vector<std::unique_ptr<CurlApi>> retired;
    std::string error;
};

LibraryState& State() {
    static LibraryState state;
    return state;
}

template <typename Function>
bool Bind(void* handle, const char* name, Function& function, std::string& missing) {
    function = reinterpret_cast<Function>(dlsym(handle, name));
    if (!function && missing.empty()) missing = name;
    return function != nullptr;
}

// Every entry of the table, or the name of the first one the library lacks.
std::string BindAll(void* handle, CurlApi& api) {
    std::string missing;
    Bind(handle, "curl_global_init", api.globalInit, missing);
    Bind(handle, "curl_free", api.free, missing);
    Bind(handle, "curl_slist_append", api.slistAppend, missing);
    Bind(handle, "curl_slist_free_all", api.slistFreeAll, missing);
    Bind(handle, "curl_easy_init", api.easyInit, missing);
    Bind(handle, "curl_easy_cleanup", api.easyCleanup, missing);
    Bind(handle, "curl_easy_setopt", api.easySetopt, missing);
    Bind(handle, "curl_easy_getinfo", api.easyGetinfo, missing);
    Bind(handle, "curl_easy_strerror", api.easyStrerror, missing);
    Bind(handle, "curl_multi_init", api.multiInit, missing);
    Bind(handle, "curl_multi_cleanup", api.multiCleanup, missing);
    Bind(handle, "curl_multi_setopt", api.multiSetopt, missing);
    Bind(handle, "curl_multi_add_handle", api.multiAddHandle, missing);
    Bind(handle, "curl_multi_remove_handle", api.multiRemoveHandle, missing);
    Bind(handle, "curl_multi_perform", api.multiPerform, missing);
    Bind(handle, "curl_multi_info_read", api.multiInfoRead, missing);
    Bind(handle, "curl_multi_strerror", api.multiStrerror, missing);
    Bind(handle, "curl_url", api.url, missing);
    Bind(handle, "curl_url_cleanup", api.urlCleanup, missing);
    Bind(handle, "curl_url_get", api.urlGet, missing);
    Bind(handle, "curl_url_set", api.urlSet, missing);
    Bind(handle, "curl_url_strerror", api.urlStrerror, missing);
    return missing;
}

// The table from `file`, or the reason there is none.
std::unique_ptr<CurlApi> Load(const std::string& file, std::string& error) {
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        error = reason ? reason : "dlopen failed";
        return nullptr;
    }
    auto api = std::make_unique<CurlApi>();
    if (std::string missing = BindAll(handle, *api); !missing.empty()) {
        // Left open: closing a library that has run its initialisers would leave what they
        // allocated owned by nothing.
        error = file + " has no " + missing;
        return nullptr;
    }
    if (CURLcode code = api->globalInit(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
        error = std::string("curl_global_init failed: ") + api->easyStrerror(code);
        return nullptr;
    }
    // Kept open for good: curl's global state and every handle made from the table live in it.
    return api;
}

}  // namespace

const CurlApi* CurlLibrary::Get() {
    LibraryState& state = State();
    std::lock_guard lock(state.mutex);
    if (!state.api) {
        state.api = Load(state.file, state.error);
        if (!state.api) {
            Log::Error("libcurl could not be loaded (" + state.error +
                       "); HTTP requests fail with a connection error");
            return nullptr;
        }
        state.error.clear();
    }
    return state.api.get();
}

std::string CurlLibrary::LoadError() {
    LibraryState& state = State();
    std::lock_guard lock(state.mutex);
    return state.error;
}

void CurlLibrary::UseFile(std::string file) {
    LibraryState& state = State();
    std::lock_guard lock(state.mutex);
    state.file = std::move(file);
    if (state.api) state.retired.push_back(std::move(state.api));
    state.error.clear();
}

}  // namespace platform
