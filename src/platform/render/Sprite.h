#pragma once
// What an Image shows: a named picture, with its pixels once a texture is loaded.
//
// The name is the resource path the sprite came from (or any label content gives it), so the
// UI model works, and tests can tell sprites apart, before any pixels exist. The texture is
// shared with whoever loaded it; an empty sprite (no name, no texture) draws as a plain
// coloured rectangle.

#include <memory>
#include <string>

namespace platform {

class Texture;

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;

    bool empty() const { return name.empty() && !texture; }
};

}  // namespace platform
