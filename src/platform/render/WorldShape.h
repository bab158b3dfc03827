#pragma once
// A shape on the ground plane that the renderer draws from above: a box, a disc or a capsule,
// filled with a colour, optionally labelled.
//
// The shape sits at its object's world position (x, z), turned by the transform's yaw and
// stretched by its scale. Sizes are in world units: a box is size.x wide (along local x) and
// size.y deep (along local z) and `height` tall; a disc is size.x across; a capsule is size.x
// across and size.y long, end to end, along local z. Shapes draw in ascending drawLayer;
// equal layers keep hierarchy order, so a floor added first stays under what stands on it.
//
// Art: a shape may name a piece of the world's art atlas. A renderer that has the piece draws
// it over the shape's rectangle (size × artScale, turned with the shape, the piece's top
// towards local +z, where a character faces), repeated every artTile world units when that is
// set (floors, walls); without the piece it draws the flat shape. Details that only stand in
// for art (a guard's trim ring, the facing dot) are marked not shownWithArt and left out
// whenever the atlas is there. Headless nothing is drawn and no picture is loaded.

#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace platform {

enum class ShapeKind { Box, Disc, Capsule };

class WorldShape : public Component {
public:
    // Kept in TypeRegistry<WorldShape>, which the draw order is worked out from.
    WorldShape();
    ~WorldShape() override;

    ShapeKind kind() const { return kind_; }
    void SetKind(ShapeKind kind) { kind_ = kind; }
    glm::vec2 size() const { return size_; }
    // Negative sizes are taken as their magnitude.
    void SetSize(glm::vec2 size) { size_ = glm::abs(size); }
    float height() const { return height_; }
    void SetHeight(float height) { height_ = height < 0.0f ? -height : height; }
    glm::vec4 color() const { return color_; }
    void SetColor(glm::vec4 color) { color_ = color; }
    const std::string& label() const { return label_; }
    void SetLabel(std::string label) { label_ = std::move(label); }
    int drawLayer() const { return drawLayer_; }
    void SetDrawLayer(int layer) { drawLayer_ = layer; }
    const std::string& art() const { return art_; }
    void SetArt(std::string art) { art_ = std::move(art); }
    float artScale() const { return artScale_; }
    void SetArtScale(float scale) { artScale_ = scale; }
    // 0 stretches the piece over the shape.
    float artTile() const { return artTile_; }
    void SetArtTile(float tile) { artTile_ = tile < 0.0f ? 0.0f : tile; }
    bool shownWithArt() const { return shownWithArt_; }
    void SetShownWithArt(bool shown) { shownWithArt_ = shown; }

    // The outline in world x/z, counter-clockwise seen from above, convex; round parts use
    // `segments` points per full turn (at least 8).
    std::vector<glm::vec2> Outline(int segments = 32) const;
    // The corners of the rectangle the art covers, in world x/z: the piece's top left, top
    // right, bottom right, bottom left.
    std::array<glm::vec2, 4> ArtCorners() const;
    // The ground-plane centre (world x, z).
    glm::vec2 GroundPosition() const;

    // Enabled shapes on active objects, in draw order (bottom first).
    static std::vector<WorldShape*> AllInDrawOrder();

private:
    std::vector<glm::vec2> LocalOutline(int segments) const;

    ShapeKind kind_ = ShapeKind::Box;
    glm::vec2 size_{1.0f, 1.0f};
    float height_ = 1.0f;
    glm::vec4 color_{1.0f};
    std::string label_;
    int drawLayer_ = 0;
    std::string art_;
    float artScale_ = 1.0f;
    float artTile_ = 0.0f;
    bool shownWithArt_ = true;
};

}  // namespace platform
