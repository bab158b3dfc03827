/*
 * Loads the atlas picture and its JSON index, turns each index rectangle into texture coordinates
 * and uploads the picture as one SDL texture. LoadOnce fills the piece table first and the texture
 * last, and a failure on the way leaves both empty, so a piece that is found has a texture to go
 * with it.
 */
#include "desktop/WorldArt.h"

#include <algorithm>
#include <memory>

#include "platform/core/Log.h"
#include "platform/io/Resources.h"
#include "platform/render/Texture.h"

namespace desktop {
namespace {

// Half a texel in from each edge, so a stretched piece never samples its neighbour.
ArtPiece PieceAt(const nlohmann::json& rect, glm::vec2 atlas) {
    const glm::vec2 at(rect.at(0).get<float>(), rect.at(1).get<float>());
    const glm::vec2 size(rect.at(2).get<float>(), rect.at(3).get<float>());
    // In an atlas 256 pixels wide, a piece at x 64 and 32 wide spans 64.5/256 to 95.5/256. The
    // pixel size stays the full 32.
    return {(at + 0.5f) / atlas, (at + size - 0.5f) / atlas, glm::ivec2(size)};
}

SDL_Texture* Upload(SDL_Renderer* renderer, const platform::Texture& picture, SDL_BlendMode mode) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                          picture.Width(), picture.Height());
    if (!texture) return nullptr;
    // The pitch is four bytes a pixel, matching RGBA32.
    SDL_UpdateTexture(texture, nullptr, picture.Pixels().data(), picture.Width() * 4);
    SDL_SetTextureBlendMode(texture, mode);
    // Pieces are drawn smaller than their pixels most of the time: filtered, thin lines do
    // not come and go as things move.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

}  // namespace

WorldArt::~WorldArt() {
    Release();
}

// A second call does nothing. tried_ stays set, so LoadOnce does not load again afterwards.
void WorldArt::Release() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    pieces_.clear();
}

void WorldArt::LoadOnce(SDL_Renderer* renderer, std::string_view path) {
    if (tried_) return;
    tried_ = true;
    const std::optional<nlohmann::json> index = platform::Resources::LoadJson(path);
    std::shared_ptr<platform::Texture> picture = platform::Resources::Load<platform::Texture>(path);
    if (!index || !picture || picture->Width() == 0) {
        platform::Log::Warning("The world's art is missing: the prison is drawn in flat shapes");
        return;
    }
    const glm::vec2 atlas(picture->Width(), picture->Height());
    try {
        for (const auto& [name, rect] : index->at("pieces").items())
            pieces_[name] = PieceAt(rect, atlas);
    } catch (const nlohmann::json::exception& e) {
        platform::Log::Warning(std::string("The world's art index is damaged: ") + e.what());
        // Pieces read before the damaged one are dropped too, so the index is used whole or not at
        // all.
        pieces_.clear();
        return;
    }
    texture_ = Upload(renderer, *picture, SDL_BLENDMODE_BLEND);
    if (!texture_) {
        platform::Log::Warning(std::string("The world's art cannot be uploaded: ") +
                               SDL_GetError());
        Release();
    }
}

// The pointer aims into the map and holds until Release or the destructor.
const ArtPiece* WorldArt::Find(const std::string& name) const {
    if (name.empty()) return nullptr;
    auto it = pieces_.find(name);
    return it == pieces_.end() ? nullptr : &it->second;
}

std::vector<std::string> WorldArt::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, piece] : pieces_) names.push_back(name);
    // The map is unordered; sorting gives the list an order that does not depend on hashing.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace desktop
