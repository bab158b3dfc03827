#include "desktop/TtfLibrary.h"

#include <dlfcn.h>

#include <memory>
#include <vector>

namespace desktop {
namespace {

struct LibraryState {
    std::string file = TtfLibrary::kDefaultFile;
    std::unique_ptr<TtfApi> api;
    // Tables replaced by UseFile stay, so a pointer handed out earlier never dangles.
    std::vector<std::unique_ptr<TtfApi>> retired;
    std::string error;
};

LibraryState& State() {
    static LibraryState state;
    return state;
}

template <typename Function>
void Bind(void* handle, const char* name, Function& function, std::string& missing) {
    function = reinterpret_cast<Function>(dlsym(handle, name));
    if (!function && missing.empty()) missing = name;
}

std::unique_ptr<TtfApi> Load(const std::string& file, std::string& error) {
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        error = reason ? reason : file + ": dlopen failed";
        return nullptr;
    }
    auto api = std::make_unique<TtfApi>();
    std::string missing;
    Bind(handle, "TTF_Init", api->TTF_Init, missing);
    Bind(handle, "TTF_Quit", api->TTF_Quit, missing);
    Bind(handle, "TTF_OpenFont", api->TTF_OpenFont, missing);
    Bind(handle, "TTF_CloseFont", api->TTF_CloseFont, missing);
    Bind(handle, "TTF_SetFontSize", api->TTF_SetFontSize, missing);
    Bind(handle, "TTF_SetFontWrappedAlign", api->TTF_SetFontWrappedAlign, missing);
    Bind(handle, "TTF_RenderUTF8_Blended_Wrapped", api->TTF_RenderUTF8_Blended_Wrapped, missing);
    if (!missing.empty()) {
        // Left open: closing a library that has run its initialisers would leave what they
        // allocated owned by nothing.
        error = file + " has no " + missing;
        return nullptr;
    }
    return api;
}

}  // namespace

const TtfApi* TtfLibrary::Get() {
    LibraryState& state = State();
    if (!state.api) {
        state.api = Load(state.file, state.error);
        if (!state.api) return nullptr;
        state.error.clear();
    }
    return state.api.get();
}

std::string TtfLibrary::LoadError() {
    return State().error;
}

void TtfLibrary::UseFile(std::string file) {
    LibraryState& state = State();
    state.file = std::move(file);
    if (state.api) state.retired.push_back(std::move(state.api));
    state.error.clear();
}

}  // namespace desktop
