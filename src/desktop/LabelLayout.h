#pragma once
// Keeps the world's floor labels from printing over one another.
//
// Labels are placed in the order given (the world's draw order: floor marks and furniture
// first, characters last), and each keeps its spot unless it would cover a label already
// placed; then it slides up or down, just clear of each label in its way, to the nearer free
// spot (up when both are as near). When neither is found within kMostSteps moves it stays
// where it was asked, so a crowd can still overlap rather than scatter its names across the
// floor.

#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace desktop {

class LabelLayout {
public:
    static constexpr int kMostSteps = 3;
    // Pixels kept between a moved label and the one it moved past.
    static constexpr float kGap = 2.0f;

    // Places a label of `size` pixels asked at `centre`; returns where its centre goes.
    glm::vec2 Place(glm::vec2 centre, glm::vec2 size);
    void Clear() { placed_.clear(); }

private:
    struct Box {
        glm::vec2 low, high;
    };
    std::optional<float> Slide(glm::vec2 centre, glm::vec2 size, float direction) const;
    const Box* FirstCovered(const Box& box) const;
    static Box BoxAt(glm::vec2 centre, glm::vec2 size);

    std::vector<Box> placed_;
};

}  // namespace desktop
