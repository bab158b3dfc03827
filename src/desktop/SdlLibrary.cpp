#include "desktop/SdlLibrary.h"

#include <dlfcn.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/core/Log.h"

namespace desktop {
namespace {

struct LibraryState {
    std::string file = SdlLibrary::kDefaultFile;
    std::unique_ptr<SdlApi> api;
    // Tables replaced by UseFile stay, so a pointer handed out earlier never dangles.
    std::vector<std::unique_ptr<SdlApi>> retired;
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

std::unique_ptr<SdlApi> Load(const std::string& file, std::string& error) {
    // RTLD_LOCAL: SDL2_ttf, opened later, finds SDL as its own dependency.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        error = reason ? reason : file + ": dlopen failed";
        return nullptr;
    }
    auto api = std::make_unique<SdlApi>();
    std::string missing;
#define CELLBLOCK_SDL_BIND(name) Bind(handle, #name, api->name, missing);
    CELLBLOCK_SDL_FUNCTIONS(CELLBLOCK_SDL_BIND)
#undef CELLBLOCK_SDL_BIND
    if (!missing.empty()) {
        // Left open: closing a library that has run its initialisers would leave what they
        // allocated owned by nothing.
        error = file + " has no " + missing;
        return nullptr;
    }
    return api;
}

}  // namespace

const SdlApi* SdlLibrary::Get() {
    LibraryState& state = State();
    if (!state.api) {
        state.api = Load(state.file, state.error);
        if (!state.api) return nullptr;
        state.error.clear();
    }
    return state.api.get();
}

std::string SdlLibrary::LoadError() {
    return State().error;
}

const SdlApi& SdlLibrary::Required() {
    if (const SdlApi* api = Get()) return *api;
    platform::Log::Error("SDL is called but cannot be loaded: " + LoadError());
    std::abort();
}

void SdlLibrary::UseFile(std::string file) {
    LibraryState& state = State();
    state.file = std::move(file);
    if (state.api) state.retired.push_back(std::move(state.api));
    state.error.clear();
}

}  // namespace desktop
