#pragma once
// SDL2_ttf, opened with dlopen when the first text renderer starts instead of being linked: a
// headless run draws no text, and the font libraries behind it (FreeType, HarfBuzz, GLib) are a
// fifth of what the program loads at start.
//
// Only the header is used at build time; the few functions the text renderer calls go through
// this table. The library is never closed again, so a loaded table stays valid to the end of
// the process. Errors are read with SDL_GetError, as TTF_GetError itself does.

#include <SDL_ttf.h>

#include <string>

namespace desktop {

struct TtfApi {
    decltype(&::TTF_Init) TTF_Init = nullptr;
    decltype(&::TTF_Quit) TTF_Quit = nullptr;
    decltype(&::TTF_OpenFont) TTF_OpenFont = nullptr;
    decltype(&::TTF_CloseFont) TTF_CloseFont = nullptr;
    decltype(&::TTF_SetFontSize) TTF_SetFontSize = nullptr;
    decltype(&::TTF_SetFontWrappedAlign) TTF_SetFontWrappedAlign = nullptr;
    decltype(&::TTF_RenderUTF8_Blended_Wrapped) TTF_RenderUTF8_Blended_Wrapped = nullptr;
};

class TtfLibrary {
public:
    static constexpr const char* kDefaultFile = "libSDL2_ttf-2.0.so.0";

    // The loaded table, opening the library on the first call; null, with the reason in
    // LoadError(), when it cannot be loaded (a later call tries again). Main thread only.
    static const TtfApi* Get();
    static std::string LoadError();
    // Which file the next attempt opens, replacing a table already loaded: lets a test run the
    // front-end without SDL2_ttf. Only while no text renderer exists.
    static void UseFile(std::string file);
};

}  // namespace desktop
