#pragma once
// Sets strings in DejaVu Sans with SDL2_ttf and keeps the results as textures.
//
// A string is rendered white once per (text, pixel size, wrap width, line alignment) and
// tinted per draw through vertex colours, so a label that changes colour costs nothing and
// labels of the same text share a texture. Strings not drawn for a while are dropped, so a
// ticking clock does not pile up textures, and past a budget of texture bytes the longest
// undrawn go at once; a string drawn in the frame is never dropped. One font face serves
// every size (each face keeps its own glyph cache and FreeType state). A missing font is
// logged once; text then draws nothing and everything else goes on.

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include <SDL.h>
#include <glm/glm.hpp>

typedef struct _TTF_Font TTF_Font;

namespace desktop {

struct TtfApi;

enum class LineAlign { Left, Center, Right };

struct SetText {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
};

class TextRenderer {
public:
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // Frames a string may go undrawn before its texture is dropped.
    static constexpr std::uint64_t kKeepFrames = 120;
    // Bytes of text textures kept beyond what a frame draws.
    static constexpr std::size_t kTextureBudget = std::size_t{1} << 20;

    TextRenderer(SDL_Renderer* renderer, std::string fontPath = kDefaultFont);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    bool HasFont() const { return fontOk_; }

    // `wrapWidth` 0 breaks lines only at '\n'. An empty string, or no font, gives no texture.
    SetText Render(const std::string& text, int pixelSize, int wrapWidth, LineAlign align);
    // The size, from `largest` down to `smallest`, at which the text fits `box` (pixels);
    // `smallest` when none does.
    int FitSize(const std::string& text, int largest, int smallest, glm::ivec2 box, bool wrap);

    // The size of the string as Render sets it.
    glm::ivec2 Measure(const std::string& text, int pixelSize, int wrapWidth);

    // Ends a frame: drops strings not drawn for kKeepFrames frames, then, while the textures
    // are over budget, the ones undrawn longest that this frame did not draw.
    void EndFrame();
    std::size_t CachedCount() const { return cache_.size(); }
    // The pixels' bytes of the cached textures.
    std::size_t TextureBytes() const { return textureBytes_; }
    void SetTextureBudget(std::size_t bytes) { budget_ = bytes; }
    // How many strings were set into a texture since the start.
    std::size_t RenderCount() const { return renders_; }
    // Destroys every cached texture; the owner calls it before it destroys the SDL renderer,
    // which frees them itself and would leave the cache pointing at freed memory.
    void DropTextures();

private:
    using Key = std::tuple<std::string, int, int, LineAlign>;
    struct Entry {
        SetText set;
        std::uint64_t lastUsed = 0;
    };
    TTF_Font* Font(int pixelSize);
    void Drop(const Entry& entry);
    void KeepToBudget();

    SDL_Renderer* renderer_;
    std::string fontPath_;
    const TtfApi* ttf_;  // null when SDL2_ttf could not be loaded
    bool ttfReady_ = false;
    bool fontOk_ = true;
    TTF_Font* font_ = nullptr;
    int fontSize_ = 0;
    std::map<Key, Entry> cache_;
    std::size_t textureBytes_ = 0;
    std::size_t budget_ = kTextureBudget;
    std::size_t renders_ = 0;
    struct Measured {
        glm::ivec2 size{0, 0};
        std::uint64_t lastUsed = 0;
    };
    // Sizes of strings measured but not drawn.
    std::map<Key, Measured> sizes_;
    std::uint64_t frame_ = 0;
};

}  // namespace desktop
