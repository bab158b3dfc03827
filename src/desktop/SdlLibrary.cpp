#include "desktop/SdlLibrary.h"

#include <atomic>
#include <cstdlib>
#include <memory>

#include "platform/core/LibrarySymbols.h"
#include "platform/core/Log.h"
#include "platform/core/RuntimeLibrary.h"

namespace desktop {
namespace {

std::unique_ptr<SdlApi> Load(const std::string& file, std::string& error) {
    // Opened RTLD_LOCAL: SDL2_ttf, opened later, finds SDL as its own dependency.
    platform::LibrarySymbols library;
    if (!library.Open(file, error)) return nullptr;
    auto api = std::make_unique<SdlApi>();
#define CELLBLOCK_SDL_BIND(name) library.Bind(#name, api->name);
    CELLBLOCK_SDL_FUNCTIONS(CELLBLOCK_SDL_BIND)
#undef CELLBLOCK_SDL_BIND
    if (!library.Missing().empty()) {
        error = file + " has no " + library.Missing();
        return nullptr;
    }
    return api;
}

platform::RuntimeLibrary<SdlApi>& Library() {
    static platform::RuntimeLibrary<SdlApi> library(SdlLibrary::kDefaultFile, Load);
    return library;
}

// The table last loaded, for the forwarders: a frame makes hundreds of SDL calls, and each
// would otherwise take the library's lock. Tables replaced by UseFile are kept, so a pointer
// read here stays valid.
std::atomic<const SdlApi*> loaded{nullptr};

}  // namespace

const SdlApi* SdlLibrary::Get() {
    const SdlApi* api = Library().Get();
    loaded.store(api, std::memory_order_release);
    return api;
}

std::string SdlLibrary::LoadError() {
    return Library().LoadError();
}

const SdlApi& SdlLibrary::Required() {
    if (const SdlApi* api = loaded.load(std::memory_order_acquire)) return *api;
    if (const SdlApi* api = Get()) return *api;
    platform::Log::Error("SDL is called but cannot be loaded: " + LoadError());
    std::abort();
}

void SdlLibrary::UseFile(std::string file) {
    loaded.store(nullptr, std::memory_order_release);
    Library().Use(std::move(file));
}

}  // namespace desktop
