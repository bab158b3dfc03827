/*
 * Strings become textures here: Render looks in the cache first, and on a miss sets the one font
 * face to the wanted size, draws the string to a surface and uploads it. Measure does the same
 * layout but keeps only the size, and FitSize calls it for each size it tries. Every cache hit
 * stamps its entry with the current frame number, from which EndFrame decides what to let go, so
 * EndFrame has to run once per frame, after the drawing.
 */
#include "desktop/TextRenderer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "desktop/TtfLibrary.h"
#include "platform/core/Log.h"

namespace desktop {
namespace {

constexpr int kLargestPixelSize = 512;

int WrappedAlign(LineAlign align) {
    switch (align) {
        case LineAlign::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case LineAlign::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case LineAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, std::string fontPath)
    : renderer_(renderer), fontPath_(std::move(fontPath)), ttf_(TtfLibrary::Get()) {
    // With no table fontOk_ goes false, so Font returns null before it reaches ttf_, and the
    // destructor skips its calls because font_ and ttfReady_ stay unset.
    if (!ttf_) {
        platform::Log::Error("Text cannot be drawn: SDL2_ttf could not be loaded (" +
                             TtfLibrary::LoadError() + ")");
        fontOk_ = false;
        return;
    }
    ttfReady_ = ttf_->TTF_Init() == 0;
    if (!ttfReady_) {
        platform::Log::Error(std::string("Text cannot be drawn: ") + SDL_GetError());
        fontOk_ = false;
    }
}

// The order matters: the font has to be closed before TTF_Quit shuts the library down.
TextRenderer::~TextRenderer() {
    DropTextures();
    if (font_) ttf_->TTF_CloseFont(font_);
    if (ttfReady_) ttf_->TTF_Quit();
}

TTF_Font* TextRenderer::Font(int pixelSize) {
    if (!fontOk_) return nullptr;
    // The cache keys keep the size as asked: 600 is set at 512 pixels but stored under 600.
    pixelSize = std::clamp(pixelSize, 1, kLargestPixelSize);
    if (!font_) {
        font_ = ttf_->TTF_OpenFont(fontPath_.c_str(), pixelSize);
        if (!font_) {
            platform::Log::Warning("The font '" + fontPath_ + "' cannot be opened (" +
                                   SDL_GetError() + "); text is not drawn");
            fontOk_ = false;
            return nullptr;
        }
        fontSize_ = pixelSize;
    }
    // Sizes change only when a string is set that no texture holds yet, so the glyph cache
    // the switch empties costs little.
    if (fontSize_ != pixelSize) {
        if (ttf_->TTF_SetFontSize(font_, pixelSize) != 0) {
            platform::Log::Warning(std::string("The font cannot be set at ") +
                                   std::to_string(pixelSize) + " pixels: " + SDL_GetError());
            // fontSize_ and fontOk_ stay as they were, so the next call for this size tries the
            // switch again.
            return nullptr;
        }
        fontSize_ = pixelSize;
    }
    return font_;
}

SetText TextRenderer::Render(const std::string& text, int pixelSize, int wrapWidth,
                             LineAlign align) {
    if (text.empty()) return {};
    Key key{text, pixelSize, wrapWidth, align};
    if (auto it = cache_.find(key); it != cache_.end()) {
        it->second.lastUsed = frame_;
        return it->second.set;
    }
    TTF_Font* font = Font(pixelSize);
    if (!font) return {};
    ttf_->TTF_SetFontWrappedAlign(font, WrappedAlign(align));
    SDL_Surface* surface = ttf_->TTF_RenderUTF8_Blended_Wrapped(
        font, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapWidth));
    if (!surface) {
        platform::Log::Warning(std::string("A string cannot be set: ") + SDL_GetError());
        return {};
    }
    SetText set{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (!set.texture) return {};
    SDL_SetTextureBlendMode(set.texture, SDL_BLENDMODE_BLEND);
    cache_[key] = Entry{set, frame_};
    // Four bytes a pixel: a 100 by 20 string adds 8000. Drop subtracts the same product, so an
    // entry's size must not change while it is cached.
    textureBytes_ += static_cast<std::size_t>(set.width) * static_cast<std::size_t>(set.height) * 4;
    ++renders_;
    return set;
}

// Only the size is kept: the sizes FitSize tries and rejects are never drawn, so they get no
// texture (each would hold its pixels until dropped).
glm::ivec2 TextRenderer::Measure(const std::string& text, int pixelSize, int wrapWidth) {
    if (text.empty()) return {0, 0};
    Key key{text, pixelSize, wrapWidth, LineAlign::Left};
    if (auto it = cache_.find(key); it != cache_.end()) {
        it->second.lastUsed = frame_;
        return {it->second.set.width, it->second.set.height};
    }
    if (auto it = sizes_.find(key); it != sizes_.end()) {
        it->second.lastUsed = frame_;
        return it->second.size;
    }
    TTF_Font* font = Font(pixelSize);
    if (!font) return {0, 0};
    ttf_->TTF_SetFontWrappedAlign(font, WrappedAlign(LineAlign::Left));
    SDL_Surface* surface = ttf_->TTF_RenderUTF8_Blended_Wrapped(
        font, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapWidth));
    if (!surface) return {0, 0};
    glm::ivec2 size{surface->w, surface->h};
    SDL_FreeSurface(surface);
    sizes_[key] = Measured{size, frame_};
    return size;
}

int TextRenderer::FitSize(const std::string& text, int largest, int smallest, glm::ivec2 box,
                          bool wrap) {
    smallest = std::max(smallest, 1);
    // Goes down one pixel at a time. With largest 20 and smallest 10 it measures 20 to 11; 10 is
    // returned unmeasured and so may still overflow the box. A largest at or below smallest skips
    // the loop.
    for (int size = largest; size > smallest; --size) {
        glm::ivec2 needed = Measure(text, size, wrap ? box.x : 0);
        if (needed.x <= box.x && needed.y <= box.y) return size;
    }
    return smallest;
}

// Leaves the map entry in place; the caller must erase it, or the cache would hand out a destroyed
// texture.
void TextRenderer::Drop(const Entry& entry) {
    SDL_DestroyTexture(entry.set.texture);
    textureBytes_ -=
        static_cast<std::size_t>(entry.set.width) * static_cast<std::size_t>(entry.set.height) * 4;
}

void TextRenderer::DropTextures() {
    for (auto& [key, entry] : cache_) Drop(entry);
    cache_.clear();
}

void TextRenderer::KeepToBudget() {
    if (textureBytes_ <= budget_) return;
    std::vector<std::map<Key, Entry>::iterator> idle;
    for (auto it = cache_.begin(); it != cache_.end(); ++it)
        if (it->second.lastUsed < frame_) idle.push_back(it);
    std::sort(idle.begin(), idle.end(),
              [](const auto& a, const auto& b) { return a->second.lastUsed < b->second.lastUsed; });
    // Erasing from a std::map invalidates only the erased iterator, so the rest of the sorted list
    // stays usable.
    for (auto it : idle) {
        if (textureBytes_ <= budget_) break;
        Drop(it->second);
        cache_.erase(it);
    }
}

void TextRenderer::EndFrame() {
    // Runs before the frame number moves on, since an entry drawn in this frame is known by
    // lastUsed being equal to frame_.
    KeepToBudget();
    ++frame_;
    std::erase_if(sizes_,
                  [this](const auto& item) { return frame_ - item.second.lastUsed > kKeepFrames; });
    // A string last used in frame 10 goes when frame_ reaches 131, after 120 frames without use.
    std::erase_if(cache_, [this](auto& item) {
        if (frame_ - item.second.lastUsed <= kKeepFrames) return false;
        Drop(item.second);
        return true;
    });
}

}  // namespace desktop
