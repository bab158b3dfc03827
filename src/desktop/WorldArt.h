#pragma once
// The world's art atlas on the GPU side: one SDL texture made once from resources/Art (the
// picture WorldArt.png and its index WorldArt.json, both written by tools/make_world_art), and
// where each named piece lies in it. The decoded pixels are dropped once uploaded; only the
// renderer loads this, so headless runs never decode the picture.
//
// A missing or damaged atlas leaves it empty, once logged: every piece is then missing and the
// renderer draws today's flat shapes.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <SDL.h>
#include <glm/glm.hpp>

namespace desktop {

struct ArtPiece {
    glm::vec2 uv0{0.0f};  // top left, in texture coordinates
    glm::vec2 uv1{1.0f};  // bottom right
    glm::ivec2 pixels{0};
};

class WorldArt {
public:
    static constexpr std::string_view kPath = "Art/WorldArt";

    WorldArt() = default;
    ~WorldArt();
    WorldArt(const WorldArt&) = delete;
    WorldArt& operator=(const WorldArt&) = delete;

    // Loads at the first call and remembers a failure, so a missing atlas costs one look.
    void LoadOnce(SDL_Renderer* renderer, std::string_view path = kPath);
    bool loaded() const { return texture_ != nullptr; }
    SDL_Texture* texture() const { return texture_; }
    const ArtPiece* Find(const std::string& name) const;
    std::vector<std::string> Names() const;
    // Drops the texture (before its SDL renderer goes).
    void Release();

private:
    bool tried_ = false;
    SDL_Texture* texture_ = nullptr;
    std::unordered_map<std::string, ArtPiece> pieces_;
};

}  // namespace desktop
