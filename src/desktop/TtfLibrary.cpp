/*
 * Binds the SDL2_ttf functions by name at run time and hands them out as one table. The public
 * calls forward to a single RuntimeLibrary, which is given Load to open the file.
 */
#include "desktop/TtfLibrary.h"

#include <memory>

#include "platform/core/LibrarySymbols.h"
#include "platform/core/RuntimeLibrary.h"

namespace desktop {
namespace {

std::unique_ptr<TtfApi> Load(const std::string& file, std::string& error) {
    platform::LibrarySymbols library;
    if (!library.Open(file, error)) return nullptr;
    auto api = std::make_unique<TtfApi>();
    library.Bind("TTF_Init", api->TTF_Init);
    library.Bind("TTF_Quit", api->TTF_Quit);
    library.Bind("TTF_OpenFont", api->TTF_OpenFont);
    library.Bind("TTF_CloseFont", api->TTF_CloseFont);
    library.Bind("TTF_SetFontSize", api->TTF_SetFontSize);
    library.Bind("TTF_SetFontWrappedAlign", api->TTF_SetFontWrappedAlign);
    library.Bind("TTF_RenderUTF8_Blended_Wrapped", api->TTF_RenderUTF8_Blended_Wrapped);
    // All or nothing: one absent symbol refuses the whole table, so callers need not test single
    // pointers.
    if (!library.Missing().empty()) {
        error = file + " has no " + library.Missing();
        return nullptr;
    }
    return api;
}

platform::RuntimeLibrary<TtfApi>& Library() {
    // Built on first use, so it does not depend on the order in which static objects start.
    static platform::RuntimeLibrary<TtfApi> library(TtfLibrary::kDefaultFile, Load);
    return library;
}

}  // namespace

const TtfApi* TtfLibrary::Get() {
    return Library().Get();
}

std::string TtfLibrary::LoadError() {
    return Library().LoadError();
}

void TtfLibrary::UseFile(std::string file) {
    Library().Use(std::move(file));
}

}  // namespace desktop
