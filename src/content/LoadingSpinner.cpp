#include "content/LoadingSpinner.h"

#include <cmath>

#include "platform/core/Time.h"

namespace content {

void LoadingSpinner::Update() {
    if (dots.empty()) return;
    turn_ = std::fmod(turn_ + turnsPerSecond * platform::Time::UnscaledDeltaTime(), 1.0f);
    const float count = static_cast<float>(dots.size());
    const float head = turn_ * count;
    for (std::size_t i = 0; i < dots.size(); ++i) {
        if (!dots[i]) continue;
        // How far the dot lies behind the head, in dots: the head is bright, the tail faint.
        const float behind = std::fmod(head - static_cast<float>(i) + count, count);
        glm::vec4 color = dots[i]->color();
        color.a = 1.0f - 0.8f * behind / count;
        dots[i]->SetColor(color);
    }
}

}  // namespace content
