#pragma once
// Keeps the world's floor labels off one another and off the characters.
//
// Labels are placed in the order given, so the caller puts the ones that matter most first
// (the characters' names); each keeps the spot it asks for when that is free, else takes the
// nearest free spot at most kFarthest pixels away, found among the spots just clear of the
// boxes around it (above, below, beside each, and their corners). A label with no free spot
// that near is left out: a name drawn far from its place, or over another, reads worse than
// none, and the crowd moves on in a moment.
//
// Obstacles are the characters' bodies on screen. A label may cover the body it belongs to
// ("You" sits on the guard) but never another's.

#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace desktop {

class LabelLayout {
public:
    // Pixels kept between two labels, one above the other and side by side: a name right
    // after another would read as one.
    static constexpr float kGap = 2.0f;
    static constexpr float kSideGap = 8.0f;
    // How far a label may move from where it was asked, in pixels.
    static constexpr float kFarthest = 72.0f;

    // Whose body an obstacle is; labels of the same owner may cover it. Zero belongs to none.
    using Owner = const void*;

    struct Box {
        glm::vec2 low, high;
        bool Overlaps(const Box& other) const;
    };

    // Labels stay inside this box (the picture); no bounds leaves them free.
    void SetBounds(Box bounds) { bounds_ = bounds; }
    void AddObstacle(Box body, Owner owner);
    // Places a label of `size` pixels asked at `centre`: where its centre goes, or nothing
    // when there is no room near enough.
    std::optional<glm::vec2> Place(glm::vec2 centre, glm::vec2 size, Owner owner = nullptr);
    void Clear();

private:
    struct Obstacle {
        Box box;
        Owner owner;
    };
    bool Free(glm::vec2 centre, glm::vec2 size, Owner owner) const;
    // The boxes a label asked at `centre` could run into within kFarthest.
    std::vector<Box> Nearby(glm::vec2 centre, glm::vec2 size, Owner owner) const;
    static Box BoxAt(glm::vec2 centre, glm::vec2 size);
    // A label's box with half of each gap round it, so two padded boxes that touch keep the
    // gaps between their labels.
    static Box Padded(glm::vec2 centre, glm::vec2 size);
    static glm::vec2 Pad();

    std::optional<Box> bounds_;
    std::vector<Obstacle> obstacles_;
    std::vector<Box> placed_;  // padded
};

}  // namespace desktop
